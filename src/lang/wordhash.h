// The hash function: fixes each word's home slot in the table and in the hash file,
// so a reader of the file must compute exactly this.
#pragma once

#include <cstdint>

#include "lang/ichar.h"
#include "lang/langtable.h"

namespace wordhashing {
inline unsigned codeof(ichar c) {
    return c;
}
inline unsigned codeof(char c) {
    return static_cast<unsigned char>(c);
}

// The hash over the codes from `s` on while `more(s)` holds: the first two shifted
// in, each further one rotated in, all through the upper case map.
template <typename Code, typename More>
inline uint32_t hashcodes(const LangTable& lang, const Code* s, More more) {
    uint32_t h = 0;
    for (int i = 0; i < 2 && more(s); i++)
        h = (h << 16) | lang.uppermap[codeof(*s++)];
    while (more(s))
        h = ((h << 5) | (h >> 27)) ^ lang.uppermap[codeof(*s++)];
    return h;
}
}  // namespace wordhashing

// Home slot of word `s` in a table of `tablesize` slots (above 0), through the
// table's upper case map: every capitalization of a word has the same slot.
inline int32_t wordhash(const LangTable& lang, const ichar* s, int32_t tablesize) {
    uint32_t h = wordhashing::hashcodes(lang, s, [](const ichar* p) { return *p != 0; });
    return static_cast<int32_t>(h % static_cast<uint32_t>(tablesize));
}

// The same over the bytes from `begin` to `end`, each taken as the code it is
// without string characters: a cheap guess at the slot of a line not yet converted.
inline int32_t bytehash(const LangTable& lang, const char* begin, const char* end, int32_t tablesize) {
    uint32_t h = wordhashing::hashcodes(lang, begin, [end](const char* p) { return p != end; });
    return static_cast<int32_t>(h % static_cast<uint32_t>(tablesize));
}
