#include "dict/wordscan.h"

#include <cstring>

#include "dict/wordentry.h"
#include "lang/capclass.h"
#include "lang/wordhash.h"

namespace tabulon {

bool scanword(const ByteCase& bytes, const char* word, char* upper, std::size_t room, ScannedWord* out) {
    // The class needs four facts (capclassfrom): a lower case letter somewhere, an upper case
    // one at or after the first lower case one, an upper case one after the first
    // character, and whether the first character is upper case. They are gathered
    // as bits of the bytes' kinds, without a branch per byte.
    constexpr uint8_t UPPER = ByteCase::UPPER;
    constexpr uint8_t LOWER = ByteCase::LOWER;
    static_assert(LOWER >> 1 == UPPER, "a lower case bit shifts onto the upper case bit");
    uint8_t all = ByteCase::PLAIN;  // the bits every byte has
    uint8_t seen = 0;               // the bits some byte has
    uint8_t later = 0;              // the bits some byte after the first has
    uint8_t upperafterlower = 0;
    uint32_t h = 0;
    // One byte: its kind gathered and its capital written and returned. The first
    // two bytes are visited on their own, so the loop over the rest tests for
    // neither the first byte nor the hash's first steps.
    auto visit = [&](std::size_t i, uint8_t kind) {
        uint8_t u = bytes.toupper(static_cast<uint8_t>(word[i]));
        all &= kind;
        seen |= kind;
        upperafterlower |= kind & ((seen & LOWER) >> 1);
        upper[i] = static_cast<char>(u);
        return u;
    };
    std::size_t i = 0;
    uint8_t kind = bytes.kind(static_cast<uint8_t>(word[0]));
    if (!(kind & ByteCase::STOP)) {
        if (room < 3)
            return false;
        h = hashshift(h, visit(0, kind));
        i = 1;
        kind = bytes.kind(static_cast<uint8_t>(word[1]));
        if (!(kind & ByteCase::STOP)) {
            later |= kind;
            h = hashshift(h, visit(1, kind));
            for (i = 2;; i++) {
                kind = bytes.kind(static_cast<uint8_t>(word[i]));
                if (kind & ByteCase::STOP)
                    break;
                if (i + 1 >= room)
                    return false;
                later |= kind;
                h = hashmix(h, visit(i, kind));
            }
        }
    }
    if (!(all & ByteCase::PLAIN) || room < 1)
        return false;
    upper[i] = 0;
    out->len = i;
    out->capclass = capclassfrom(i != 0 && (seen & LOWER), upperafterlower & UPPER,
                                 bytes.upper(static_cast<uint8_t>(word[0])), later & UPPER);
    out->hash = h;
    return true;
}

bool scancodes(const LangTable& lang, const ByteCase& bytes, const ichar* codes, std::size_t len, char* upper,
               std::size_t room, ScannedWord* out) {
    // The same four facts as scanword's, from the table's flags of each code.
    bool lower = false;
    bool upperafterlower = false;
    bool upperafterfirst = false;
    bool stable = true;
    uint32_t h = 0;
    std::size_t n = 0;
    std::size_t at = 0;
    for (; codes[n] != 0; n++) {
        ichar c = codes[n];
        ichar u = lang.uppermap[c];
        if (u == 0)
            return false;
        lower |= lang.lowerflags[c] != 0;
        bool up = lang.upperflags[c] != 0;
        upperafterlower |= up && lower;
        upperafterfirst |= up && n > 0;
        stable &= bytes.stablecapital(u);
        h = hashstep(h, n, u);
        if (u < SET_SIZE) {
            if (at + 1 >= room)
                return false;
            upper[at++] = static_cast<char>(u);
        } else {
            const char* s = lang.strchartext[u - SET_SIZE];
            std::size_t slen = std::strlen(s);
            if (at + slen >= room)
                return false;
            std::memcpy(upper + at, s, slen);
            at += slen;
        }
    }
    upper[at] = 0;
    out->capclass = capclassfrom(n != 0 && lower, upperafterlower, lang.upperflags[codes[0]] != 0, upperafterfirst);
    if (out->capclass != CAP_MIXED && (!stable || at != len))
        return false;
    out->len = len;
    out->hash = h;
    return true;
}

}  // namespace tabulon
