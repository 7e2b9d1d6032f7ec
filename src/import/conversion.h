// The conversion of a whole dictionary: every entry's lines, where each entry's lines begin,
// and the counts of what the converter did.
#pragma once

#include <string>
#include <vector>

#include "base/progress.h"
#include "import/affixmodel.h"
#include "import/converter.h"
#include "import/dicreader.h"

namespace tabulon::hunspell {

// The lines of all entries; the lines of entry i are lines[starts[i]] to lines[starts[i + 1] - 1].
struct Conversion {
    std::vector<OutLine> lines;
    std::vector<size_t> starts;
    ConvertStats stats;
};

// Why a conversion stopped.
struct ConversionFault {
    std::string why;
    bool toomanyforms = false;  // entry derives more than maxforms words
    size_t entry = 0;           // the entry it stopped at
};

// Converts every entry with a fresh converter; false when an entry derives too many words or the
// lines pass maxlines. `progress`, when set, hears of the entries done every thousand or so.
bool convertall(const AffixModel& model, const std::vector<DicEntry>& entries, size_t maxlines, Conversion& out,
                ConversionFault& fault, const Progress& progress = {});

// Converts the entries whose indexes which lists, in that order, with a fresh converter; out's
// starts are by position in which. False when an entry derives too many words.
bool convertsome(const AffixModel& model, const std::vector<DicEntry>& entries, const std::vector<size_t>& which,
                 Conversion& out, ConversionFault& fault, const Progress& progress = {});

// Puts the lines of part, converted by convertsome for the ascending indexes which, in place of
// those entries' lines in conv; the counts stay conv's.
void splice(Conversion& conv, const std::vector<size_t>& which, Conversion&& part);

// Why a conversion stops at maxlines.
std::string linelimit(size_t maxlines);

// Adds the counts of from to to, times sign (1 or -1).
void addstats(ConvertStats& to, const ConvertStats& from, long sign);

}  // namespace tabulon::hunspell
