// Lines of one word, which the compiler merges into one entry with the flags of all: together
// their flags must derive no word that the lines do not derive apart.
#pragma once

#include <vector>

#include "base/progress.h"
#include "import/affixmodel.h"
#include "import/converter.h"

namespace tabulon::hunspell {

// What keeping the lines of one word apart did.
struct SameWordStats {
    long words = 0;          // words whose lines' flags would derive more together
    long lines = 0;          // lines of single forms that this added
    bool overlimit = false;  // the forms to write would pass the limit; nothing was changed
};

// Where the flags of one word's lines derive more together than apart, gives those lines the
// flags that can join and writes the forms of the others as lines of their own, appended
// without repeats in no particular order (writedictionary sorts them all, and takes its
// examples from them as if in word order). Leaves the lines as they are and says so when that
// would write more than `maxlines` forms.
SameWordStats separatesameword(const AffixModel& model, std::vector<OutLine>& lines, size_t maxlines,
                               const Progress& progress = {});

}  // namespace tabulon::hunspell
