// Deterministic test data for the benchmark: dictionaries that look like real word
// lists, and dictionaries whose words all share one home slot.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "lang/langtable.h"

namespace tabulon {

// The affix file the generated dictionaries are written for.
std::string benchaffixfile();
// The same affix file with more character statements (string characters, for
// word lists with letters beyond ASCII) after its word characters.
std::string benchaffixfile(const std::string& characters);

// The flag letters the bench affix file defines, prefixes first.
extern const char benchflags[];

// A language table with the bench affix file's case map (a to z paired with A to Z).
LangTable benchcasemap();
// The program's home slot for an ASCII word in a table of `size` slots, under the
// case map of `lang` (one that benchcasemap made).
int programslot(const LangTable& lang, const std::string& word, int size);

// `lines` dictionary lines, sorted case-insensitively, most with flags: 85% of the words
// in lower case, 11% capitalized, 2% in capitals, 2% mixed case, and 4% of them given
// a second line (another capitalization, or the same spelling with other flags).
std::vector<std::string> realisticdict(std::size_t lines, uint64_t seed);

// `lines` lines of words that come in several capitalizations and with several
// sets of flags: runs of one to five lines per word (lower case, capitalized, in
// capitals, mixed case, or the same spelling again with other flags), sorted
// case-insensitively so each word's lines stand together.
std::vector<std::string> variantsdict(std::size_t lines, uint64_t seed);

// `lines` distinct lowercase words that all hash to one slot of a table of `lines` slots
// (the size the count file gives such a dictionary), under the bench affix file's case map.
std::vector<std::string> collidingdict(std::size_t lines, uint64_t seed);

}  // namespace tabulon
