#include "dict/wordscan.h"

#include "dict/wordentry.h"
#include "lang/wordhash.h"

bool scanword(const ByteCase& bytes, const char* word, std::size_t len, char* upper, ScannedWord* out) {
    // whatcap's rules need four facts: a lower case letter somewhere, an upper case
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
    // One byte: its kind gathered, its capital written and hashed. The first byte
    // has a loop of its own, so the loop over the rest has no test for it.
    auto visit = [&](std::size_t i) {
        auto b = static_cast<uint8_t>(word[i]);
        uint8_t kind = bytes.kind(b);
        uint8_t u = bytes.toupper(b);
        all &= kind;
        seen |= kind;
        upperafterlower |= kind & ((seen & LOWER) >> 1);
        upper[i] = static_cast<char>(u);
        h = hashstep(h, i, u);
        return kind;
    };
    if (len > 0)
        visit(0);
    for (std::size_t i = 1; i < len; i++)
        later |= visit(i);
    if (!(all & ByteCase::PLAIN))
        return false;
    upper[len] = 0;
    if (len == 0 || !(seen & LOWER))
        out->capclass = CAP_ALL;
    else if (upperafterlower & UPPER)
        out->capclass = CAP_MIXED;
    else if (!bytes.upper(static_cast<uint8_t>(word[0])))
        out->capclass = CAP_ANY;
    else
        out->capclass = (later & UPPER) ? CAP_MIXED : CAP_INITIAL;
    out->hash = h;
    return true;
}
