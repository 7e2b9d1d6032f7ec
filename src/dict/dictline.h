// One dictionary line into one word entry: the word, its capitalization class and
// its affix flags.
#pragma once

#include "base/pool.h"
#include "dict/wordentry.h"
#include "lang/ichar.h"
#include "lang/langtable.h"

// Where the word of a dictionary line ends: at its flag marker, its line feed or
// its end, whichever comes first.
const char* wordend(const char* line, char marker);

// makedent: turns dictionary line `lbuf` into entry `d`, its spelling stored in `pool`.
// The line is cut in place at its line feed and flag marker. The entry gets the
// capitalization class, the spelling (in capitals unless mixed case) and one
// affix mask bit per flag letter. -1 when the word is too long or finds no
// storage, reported; the line is then skipped.
int makedent(const LangTable& lang, Pool* pool, char* lbuf, WordEntry* d);

// whatcap: the capitalization class of a word: CAP_ANY, CAP_INITIAL, CAP_ALL or CAP_MIXED.
int whatcap(const LangTable& lang, const ichar* word);
