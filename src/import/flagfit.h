// Fits the flags that the imported lines carry into the flag bytes: flags on the same lines
// share a byte, and what still does not fit is told as groups that could be flattened.
#pragma once

#include <map>
#include <vector>

#include "import/affixmodel.h"
#include "import/converter.h"
#include "import/flagmap.h"

namespace tabulon::hunspell {

// How the lines of a conversion use the flags.
struct FlagUse {
    std::vector<Flag> used;        // every flag a line carries, those on most lines first
    std::map<Flag, long> lines;    // lines that carry each flag
    std::map<Flag, long> entries;  // entries whose lines carry each flag
};

// Counts the flags of lines; the lines of entry i are lines[starts[i]] to lines[starts[i + 1] - 1].
FlagUse measureflags(const std::vector<OutLine>& lines, const std::vector<size_t>& starts);

// The flags mapped to bytes, or why they do not fit.
struct FlagFit {
    bool fits = false;
    std::map<Flag, unsigned char> bytes;  // every used flag's byte, when they fit
    size_t own = 0;                       // bytes the flags need after sharing
    size_t room = 0;                      // bytes there are
    std::vector<FlagGroup> groups;        // the flags of each byte needed
};

// Maps the used flags to bytes, sharing where lines allow it.
FlagFit fitflags(const AffixModel& model, const std::vector<OutLine>& lines, const FlagUse& use, unsigned char marker);

}  // namespace tabulon::hunspell
