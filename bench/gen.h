// Deterministic test data for the benchmark: dictionaries that look like real word
// lists, and dictionaries whose words all share one home slot.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The affix file the generated dictionaries are written for.
std::string benchaffixfile();

// `lines` dictionary lines, sorted case-insensitively, with flags, about 5% capitalization
// variants and mixed case, and some words repeated with other flags.
std::vector<std::string> realisticdict(std::size_t lines, uint64_t seed);

// `lines` distinct lowercase words that all hash to one slot of a table of `lines` slots
// (the size the count file gives such a dictionary), under the bench affix file's case map.
std::vector<std::string> collidingdict(std::size_t lines, uint64_t seed);
