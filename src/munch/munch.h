// munch: from a plain list of words and the rules of a language, a dictionary of
// roots with flags whose forms are exactly the words of the list, with as few
// lines as a greedy cover finds.
#pragma once

#include <string>
#include <vector>

#include "base/progress.h"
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

// Munches `words` (each a word without flags; repeats count once). A root takes a
// flag only when every form the flag gives it, cross products included, is in the
// list, and keeps its capitalization. `progress`, when set, hears of the words
// looked at every few thousand.
Munched munch(const Language& l, const std::vector<std::string>& words, const Progress& progress = {});

}  // namespace tabulon
