// Hunspell's compounding carried into tabulon's compound words: the flags that let a
// word begin, stand inside or end a compound become flag letters of their own on the
// lines, the linking forms that affixes make for compounds (German's Fugen-s) and the
// ONLYINCOMPOUND roots become lines that are compound parts only, and the hash file
// records which letters mean what (lang/compoundrecord.h).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "import/affixmodel.h"
#include "import/converter.h"
#include "import/dicreader.h"
#include "lang/compoundrecord.h"

namespace tabulon::hunspell {

// The flags the import adds to lines for compounding; no Hunspell flag has bit 30 set.
constexpr Flag compoundbeginflag = 0x40000001u;
constexpr Flag compoundmiddleflag = 0x40000002u;
constexpr Flag compoundendflag = 0x40000003u;
constexpr Flag compoundonlyflag = 0x40000004u;  // a compound part, not a word by itself
// On a word's line that a compound-only line of the same word in another capitalization
// could otherwise take in, with its own flags, when the compiler joins them.
constexpr Flag compoundguardflag = 0x40000005u;

// Whether the dictionary's compounding is carried; why not when it is not.
bool compoundingcarried(const AffixData& aff, std::string& why);

// The Hunspell directives that narrow compounds beyond what tabulon's compound words do,
// present in the affix file: with compounding carried, tabulon accepts more there.
std::vector<std::string> compoundwidening(const AffixData& aff);
// The directives that let Hunspell's compounds accept more, present in the affix file: with
// compounding carried, tabulon refuses those compounds.
std::vector<std::string> compoundnarrowing(const AffixData& aff);

struct CompoundStats {
    long partlines = 0;  // lines of the dictionary that may be compound parts
    long onlylines = 0;  // lines added that are compound parts only
    long guarded = 0;    // lines given the guard flag
    long onlyroots = 0;  // ONLYINCOMPOUND entries written as compound parts only
    long onlyleft = 0;   // ONLYINCOMPOUND entries that no compound flag lets stand anywhere
};

// Gives the lines of each entry (entry i's lines from starts[i], as the conversion made
// them) the places where Hunspell lets them stand in a compound, and appends lines for
// the forms that are compound parts only.
void addcompoundparts(const AffixModel& model, const std::vector<DicEntry>& entries, const std::vector<size_t>& starts,
                      std::vector<OutLine>& lines, CompoundStats& stats);

// Gives the compounding flags that lines carry bytes that `bytes` leaves free (the Hunspell
// flag's own where it is one of them), and fills the record with them and the fewest
// characters of a part; false when no byte is left.
bool compoundletters(const AffixData& aff, const std::vector<OutLine>& lines, unsigned char marker,
                     std::map<Flag, unsigned char>& bytes, CompoundRecord& record);

}  // namespace tabulon::hunspell
