// Deterministic test data for the benchmark: dictionaries that look like real word
// lists, and dictionaries whose words all share one home slot.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The affix file the generated dictionaries are written for.
std::string benchaffixfile();

// `lines` dictionary lines, sorted case-insensitively, most with flags: 85% of the words
// in lower case, 11% capitalized, 2% in capitals, 2% mixed case, and 4% of them given
// a second line (another capitalization, or the same spelling with other flags).
std::vector<std::string> realisticdict(std::size_t lines, uint64_t seed);

// `lines` distinct lowercase words that all hash to one slot of a table of `lines` slots
// (the size the count file gives such a dictionary), under the bench affix file's case map.
std::vector<std::string> collidingdict(std::size_t lines, uint64_t seed);
