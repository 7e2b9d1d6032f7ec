// One dictionary line into one word entry: the word, its capitalization class and
// its affix flags.
#pragma once

#include <cstddef>
#include <cstdint>

#include "config.h"
#include "dict/wordentry.h"
#include "lang/bytecase.h"
#include "lang/ichar.h"
#include "lang/langtable.h"

namespace tabulon {

// Where the word of a dictionary line ends: at its flag marker, its line feed or
// its end, whichever comes first.
inline const char* wordend(const char* line, char marker) {
    while (*line != 0 && *line != '\n' && *line != marker)
        line++;
    return line;
}

// A line looked at before its turn comes, without changing it or anything else:
// where its word ends and, when the word is all plain bytes (lang/bytecase.h) and
// short enough to be taken, what makedent and the loader would compute from it.
// Lines are prepared ahead of the one being placed, so their home slots can be
// fetched while it is; only makedent, at the line's turn, takes storage or prints.
struct PreparedLine {
    std::size_t linelen = 0;  // the line's bytes without its line feed
    std::size_t wordlen = 0;
    bool hasflags = false;  // a flag marker ends the word
    bool scanned = false;   // the fields below are set
    uint8_t capclass = 0;
    uint32_t hash = 0;         // the word's hash before the modulo
    char upper[INPUTWORDLEN];  // the word in capitals
};
void prepareline(const LangTable& lang, const ByteCase& bytes, const char* lbuf, PreparedLine* p);

// makedent: turns dictionary line `lbuf` into entry `d`, its spelling stored in `store`.
// The line is cut in place at its line feed and flag marker. The entry gets the
// capitalization class, the spelling (in capitals unless mixed case) and one
// affix mask bit per flag letter. -1 when the word is too long or finds no
// storage, reported; the line is then skipped. `prepared`, when given, is what
// prepareline found for this line, and spares converting the word.
int makedent(const LangTable& lang, EntryStore* store, char* lbuf, WordEntry* d,
             const PreparedLine* prepared = nullptr);

}  // namespace tabulon
