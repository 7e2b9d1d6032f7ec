// Telling a Hunspell dictionary from an affix file by its first lines, so that
// inputs given the wrong way round are refused instead of imported into nonsense.
#pragma once

#include <string>
#include <string_view>

namespace tabulon::hunspell {

// A dictionary: its first line is the count of its entries.
bool lookslikedictionary(std::string_view text);
// An affix file: its first line that is neither blank nor a comment starts with
// one of the directives every affix file is made of.
bool lookslikeaffixfile(std::string_view text);

// Empty when the affix file and the dictionary can be what they are said to be;
// otherwise the one message that says which input is what, and `*affixfault`
// tells whether it is about the affix file.
std::string wronginputs(std::string_view afftext, std::string_view dictext, bool* affixfault);

}  // namespace tabulon::hunspell
