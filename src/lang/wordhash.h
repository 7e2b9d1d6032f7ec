// The hash function: fixes each word's home slot in the table and in the hash file,
// so a reader of the file must compute exactly this.
#pragma once

#include <cstdint>

#include "lang/ichar.h"
#include "lang/langtable.h"

// Home slot of word `s` in a table of `tablesize` slots (above 0), through the
// table's upper case map: every capitalization of a word has the same slot.
int32_t wordhash(const LangTable& lang, const ichar* s, int32_t tablesize);
