// The hash function: fixes each word's home slot in the table and in the hash file,
// so a reader of the file must compute exactly this.
#pragma once

#include <cstddef>
#include <cstdint>

#include "lang/ichar.h"
#include "lang/langtable.h"

namespace tabulon {

// The steps of the hash, `upper` being the upper case code of the word's next
// character: the first two characters are shifted in, every further one is mixed
// in by a rotation. Every way of hashing a word goes through these steps.
inline uint32_t hashshift(uint32_t h, uint32_t upper) {
    return (h << 16) | upper;
}
inline uint32_t hashmix(uint32_t h, uint32_t upper) {
    return ((h << 5) | (h >> 27)) ^ upper;
}
// The step for the character at position `i`.
inline uint32_t hashstep(uint32_t h, std::size_t i, uint32_t upper) {
    return i < 2 ? hashshift(h, upper) : hashmix(h, upper);
}

// The slot a hash value gives in a table of `tablesize` slots (above 0).
inline int32_t hashslot(uint32_t h, int32_t tablesize) {
    return static_cast<int32_t>(h % static_cast<uint32_t>(tablesize));
}

namespace wordhashing {
inline unsigned codeof(ichar c) {
    return c;
}
inline unsigned codeof(char c) {
    return static_cast<unsigned char>(c);
}

// The hash over the codes from `s` on while `more(s)` holds, all through the upper
// case map.
template <typename Code, typename More>
inline uint32_t hashcodes(const LangTable& lang, const Code* s, More more) {
    uint32_t h = 0;
    for (int i = 0; i < 2 && more(s); i++)
        h = hashshift(h, lang.uppermap[codeof(*s++)]);
    while (more(s))
        h = hashmix(h, lang.uppermap[codeof(*s++)]);
    return h;
}
}  // namespace wordhashing

// Home slot of word `s` in a table of `tablesize` slots (above 0), through the
// table's upper case map: every capitalization of a word has the same slot.
inline int32_t wordhash(const LangTable& lang, const ichar* s, int32_t tablesize) {
    return hashslot(wordhashing::hashcodes(lang, s, [](const ichar* p) { return *p != 0; }), tablesize);
}

// The same over the bytes from `begin` to `end`, each taken as the code it is
// without string characters: a cheap guess at the slot of a line not yet converted.
inline int32_t bytehash(const LangTable& lang, const char* begin, const char* end, int32_t tablesize) {
    return hashslot(wordhashing::hashcodes(lang, begin, [end](const char* p) { return p != end; }), tablesize);
}

}  // namespace tabulon
