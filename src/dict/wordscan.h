// A dictionary word in one pass, when every byte of it is plain (lang/bytecase.h).
//
// Such a word is its own internal character string, so what the plain road finds
// by converting it to codes, classifying them, upcasing them, converting them back
// and converting the stored spelling once more to hash it, one walk over the bytes
// finds alike: the capitalization class, the spelling in capitals and the hash.
// That is four conversions a line fewer; a word with any other byte is left to
// the plain road.
#pragma once

#include <cstddef>
#include <cstdint>

#include "lang/bytecase.h"

struct ScannedWord {
    uint8_t capclass;  // as whatcap gives it
    uint32_t hash;     // the hash before it is taken modulo the table size
};

// Scans the `len` bytes of `word`, writes its capitals and a NUL to `upper` (room
// for len + 1 bytes). False, with nothing else promised, when a byte is not plain.
bool scanword(const ByteCase& bytes, const char* word, std::size_t len, char* upper, ScannedWord* out);
