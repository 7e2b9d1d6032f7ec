#include "lang/bytecase.h"

#include <cstring>

namespace tabulon {

namespace {

// Whether the spelling of string character `n` is read back as `n` wherever it
// stands. The search compares table spellings with the text; a spelling that is
// neither equal to nor a prefix of nor prefixed by this one compares with the text
// as with this spelling alone, whatever follows it. So when no other spelling is
// related so, the search takes the same path in every context, and one search at
// the spelling itself tells where it ends.
bool readsback(const LangTable& lang, int n) {
    const char* own = lang.strchartext[n];
    std::size_t len = std::strlen(own);
    if (len == 0)
        return false;
    for (int i = 0; i < lang.nstringchars; i++) {
        if (i == n)
            continue;
        const char* other = lang.strchartext[i];
        std::size_t olen = std::strlen(other);
        std::size_t common = olen < len ? olen : len;
        if (std::strncmp(own, other, common) == 0)
            return false;
    }
    StringCharMatch m = stringcharlen(lang, own);
    return m.len == static_cast<int>(len) && m.index == n;
}

}  // namespace

ByteCase::ByteCase(const LangTable& lang) {
    for (int b = 0; b < 256; b++) {
        uint16_t u = lang.uppermap[b];
        bool plain =
            b != 0 && !lang.strcharstart[b] && u != 0 && u < SET_SIZE && !lang.strcharstart[u] && lang.uppermap[u] == u;
        bool stop = b == 0 || b == '\n' || b == static_cast<uint8_t>(lang.flagmarker);
        kind_[b] = static_cast<uint8_t>((plain ? PLAIN : 0) | (lang.upperflags[b] ? UPPER : 0) |
                                        (lang.lowerflags[b] ? LOWER : 0) | (stop ? STOP : 0));
        up_[b] = plain ? static_cast<uint8_t>(u) : static_cast<uint8_t>(b);
    }
    for (int c = 0; c < NCODES; c++) {
        bool stable = c < SET_SIZE ? c != 0 && !lang.strcharstart[c]
                                   : c - SET_SIZE < lang.nstringchars && readsback(lang, c - SET_SIZE);
        stable_[c] = stable && lang.uppermap[c] == c;
    }
}

}  // namespace tabulon
