// munch: from a plain list of words and the rules of a language, a dictionary of
// roots with flags whose forms are exactly the words of the list, with as few
// lines as a greedy cover finds.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "munch/wordset.h"
#include "spell/language.h"

namespace tabulon {

struct Munched {
    // Dictionary lines, the lines of one word next to each other, as the count
    // file expects them.
    std::vector<std::string> lines;
    // Words of the list that no line can yield (no spelling of a root prints
    // them and no rule makes them), in the order of the list.
    std::vector<std::string> unreachable;
};

// How far munch has come: the phase it is in ("words", the roots looked at;
// "cover", the words covered; "lines", the lines made), its items done and their
// total, every few thousand items.
using MunchProgress = std::function<void(const char* phase, std::size_t done, std::size_t total)>;

// Munches `words`, the codes of the list's words (each a word without flags). A
// root takes a flag only when every form the flag gives it, cross products
// included, is in the list, and keeps its capitalization.
Munched munch(const Language& l, const WordSet& words, const MunchProgress& progress = {});

}  // namespace tabulon
