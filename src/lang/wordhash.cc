#include "lang/wordhash.h"

int32_t wordhash(const LangTable& lang, const ichar* s, int32_t tablesize) {
    uint32_t h = 0;
    for (int i = 0; i < 2 && *s != 0; i++)
        h = (h << 16) | lang.uppermap[*s++];
    while (*s != 0)
        h = ((h << 5) | (h >> 27)) ^ lang.uppermap[*s++];
    return static_cast<int32_t>(h % static_cast<uint32_t>(tablesize));
}
