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

namespace tabulon {

struct ScannedWord {
    std::size_t len;   // the word's bytes, up to the first byte that ends it
    uint8_t capclass;  // as whatcap gives it
    uint32_t hash;     // the hash before it is taken modulo the table size
};

// Scans `word` up to the first byte that ends it (ByteCase::stop), writing its
// capitals and a NUL to `upper`, which has room for `room` bytes. False, with
// nothing else promised, when a byte is not plain or the word does not fit.
bool scanword(const ByteCase& bytes, const char* word, char* upper, std::size_t room, ScannedWord* out);

// The code road, for a word that holds string characters: `codes` is the word
// converted once (strtoichar), `len` its length in bytes. One pass over the codes
// finds the class, the capitals and the hash; the capitals are converted to bytes
// once, into `upper` (room for `room` bytes). That is what the plain road finds
// with its further conversions whenever the capitals come back unchanged from a
// conversion to bytes and back (ByteCase::stablecapital), are as long as the word
// (the stored spelling has room for that much) and hold no 0; a mixed-case word
// is stored as written, so for it only the last counts. False otherwise.
bool scancodes(const LangTable& lang, const ByteCase& bytes, const ichar* codes, std::size_t len, char* upper,
               std::size_t room, ScannedWord* out);

}  // namespace tabulon
