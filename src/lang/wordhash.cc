/*
 * Folds upper case codes into a hash by position; an empty word gets slot 0.
 */
#include "lang/wordhash.h"

int32_t wordhash(const LangTable& lang, const ichar* s, int32_t tablesize) {
    uint32_t h = 0;
    for (std::size_t i = 0; s[i] != 0; i++)
        h = hashstep(h, i, lang.uppermap[s[i]]);
    return hashslot(h, tablesize);
}
