// Writes the imported language as a tabulon affix file.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "import/affixmodel.h"
#include "import/alphabet.h"

namespace tabulon::hunspell {

// What goes into the affix file besides the alphabet and the rules.
struct AffixFileSettings {
    std::vector<std::string> comments;  // lines for the file's opening comment
    unsigned char flagmarker = '/';
    bool compoundwords = false;
    std::map<Flag, unsigned char> flagbytes;  // the classes to write, with their bytes
    // The 8-bit encoding of the words, recorded as the name of string type 0 so
    // that the hash file keeps it; empty for UTF-8, which needs no record.
    std::string encoding;
    // The compound letters (lang/compoundrecord.h), kept as a file suffix of string type 0,
    // whose name is then the encoding or UTF-8; empty when compounding is not carried.
    std::string compoundrecord;
    // The dictionary's own break points, spelled in the output encoding, recorded
    // as file suffixes of string type 0 (see BREAKMARK); with none, the default ones.
    bool ownbreaks = false;
    std::vector<std::string> breaks;
};

// A text as one token of the affix language: a bare word when that reads back the same, else a
// quoted string with escapes.
std::string affixstring(const std::string& bytes);

// A set of characters as a condition or character set: ".", one character, or a range.
std::string affixset(const CharSet& set, const Alphabet& abc);

// The rules that writing left out, as they would add nothing: a rule that repeats one of
// its flag as tabulon reads it (Hunspell's differed in the continuation, which became lines).
struct AffixWriteStats {
    long repeats = 0;
};

// The whole affix file.
std::string writeaffixfile(const Alphabet& abc, const AffixModel& model, const AffixFileSettings& settings,
                           AffixWriteStats* stats = nullptr);

}  // namespace tabulon::hunspell
