// Makes the flags fit when more are used than there are flag bytes: the rarest are flattened,
// their rules left out and the forms they derive written as lines of their own.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "import/alphabet.h"
#include "import/conversion.h"
#include "import/flagfit.h"

namespace tabulon::hunspell {

// What flattening did.
struct FlattenFacts {
    std::vector<std::pair<Flag, long>> flags;  // each with the entries that used it, in the order flattened
    size_t used = 0;                           // flags the lines used before
    size_t own = 0;                            // bytes those needed after sharing
    long entries = 0;                          // entries whose lines changed
    long addedlines = 0;                       // lines that added
    size_t blocked = 0;                        // flags kept because flattening them made an entry derive too many words
    std::string blockedwhy;
};

// The flags of a conversion mapped to bytes, and the flag marker the lines allow.
struct FittedFlags {
    FlagUse use;
    FlagFit fit;
    unsigned char marker = '/';
    FlattenFacts flattened;
};

// Maps the flags of conv's lines to bytes; when they do not fit, flattens the rarest in model and
// converts the entries again into conv. False, with error, when even that cannot make them fit.
bool fitbyflattening(AffixModel& model, const std::vector<DicEntry>& entries, const Alphabet& abc, size_t maxlines,
                     Conversion& conv, FittedFlags& out, std::string& error, const Progress& progress = {});

}  // namespace tabulon::hunspell
