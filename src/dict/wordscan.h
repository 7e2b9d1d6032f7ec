// A dictionary word in one pass, when every byte of it is plain (lang/bytecase.h).
//
// Such a word is its own internal character string, so what the plain road finds
// by converting it to codes, classifying them, upcasing them, converting them back
// and converting the stored spelling once more to hash it, one walk over the bytes
// finds alike: where the word ends, the capitalization class, the spelling in
// capitals and the hash. That is four conversions a line fewer; a word with any
// other byte is left to the plain road.
#pragma once

#include <cstddef>
#include <cstdint>

#include "lang/bytecase.h"

struct ScannedWord {
    std::size_t len;   // the word's bytes, up to the first byte that ends it
    uint8_t capclass;  // as whatcap gives it
    uint32_t hash;     // the hash before it is taken modulo the table size
};

// Scans `word` up to the first byte that ends it (ByteCase::stop), writing its
// capitals and a NUL to `upper`, which has room for `room` bytes. False, with
// nothing else promised, when a byte is not plain or the word does not fit.
bool scanword(const ByteCase& bytes, const char* word, char* upper, std::size_t room, ScannedWord* out);
