// The language table folded into one small table of bytes, for the dictionary's
// common case: a word whose every byte stands for itself. Converting such a word
// to internal characters and back, classifying its capitalization, writing it in
// capitals and hashing it are then byte operations, and one pass over the word
// does them all (see dict/wordscan.h). For words with string characters, it tells
// which codes come back unchanged from a conversion to bytes and back.
#pragma once

#include <cstdint>

#include "lang/ichar.h"
#include "lang/langtable.h"

namespace tabulon {

class ByteCase {
public:
    explicit ByteCase(const LangTable& lang);

    // Whether byte `b` (not 0) takes the single-pass road: it begins no string
    // character, its upper case is a byte (not 0) that begins none either, and that
    // upper case is its own upper case. A word of such bytes is its own internal
    // character string, and so is its capitalized form.
    bool plain(uint8_t b) const { return (kind_[b] & PLAIN) != 0; }
    bool upper(uint8_t b) const { return (kind_[b] & UPPER) != 0; }
    bool lower(uint8_t b) const { return (kind_[b] & LOWER) != 0; }
    // The upper case of a plain byte.
    uint8_t toupper(uint8_t b) const { return up_[b]; }
    // Whether byte `b` ends the word of a dictionary line: the end of the line, a
    // line feed or the flag marker.
    bool stop(uint8_t b) const { return (kind_[b] & STOP) != 0; }
    // All the bits of a byte at once, for the scan's inner loop.
    uint8_t kind(uint8_t b) const { return kind_[b]; }

    // Whether code `c` may stand in a word's capitals on the code road (see
    // dict/wordscan.h): converted to bytes and back it is again `c` whatever
    // stands around it, and it is its own upper case. A byte qualifies when it
    // begins no string character; a string character when no other spelling of
    // the table equals its own, is a prefix of it or has it as a prefix, and the
    // search finds it at its own spelling.
    bool stablecapital(ichar c) const { return stable_[c] != 0; }

    static constexpr uint8_t PLAIN = 1;
    static constexpr uint8_t UPPER = 2;
    static constexpr uint8_t LOWER = 4;
    static constexpr uint8_t STOP = 8;

private:
    uint8_t kind_[256];
    uint8_t up_[256];
    uint8_t stable_[NCODES];
};

}  // namespace tabulon
