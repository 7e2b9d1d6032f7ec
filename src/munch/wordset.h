// A set of words as codes, each with its number (the order of insertion), packed
// for lists of millions of words: the codes in blocks of bytes, most codes one
// byte, and a table of word numbers with bits of each word's hash, so that a
// word costs about as many bytes as it has letters and ten more, and neither a
// lookup nor an insertion allocates.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "munch/growarray.h"
#include "spell/casing.h"

namespace tabulon {

class WordSet {
public:
    // Adds `w` unless it is there; its number either way.
    int32_t add(const Codes& w);
    // The number of `w` (n codes), or -1 when it is not in the table.
    int32_t find(const ichar* w, std::size_t n) const;
    int32_t find(const Codes& w) const { return find(w.data(), w.size()); }

    int32_t size() const { return static_cast<int32_t>(starts_.size()); }
    // The codes of word `i` into *out, replacing what it held.
    void wordcodes(int32_t i, Codes* out) const;
    Codes wordcodes(int32_t i) const {
        Codes w;
        wordcodes(i, &w);
        return w;
    }

private:
    static constexpr uint32_t FREE = UINT32_MAX;
    // A block of the codes: a word never spans two, so a word is found from one
    // offset, the block's number above BLOCKBITS bits of place in it.
    static constexpr unsigned BLOCKBITS = 20;
    static constexpr std::size_t BLOCKSIZE = std::size_t{1} << BLOCKBITS;

    const uint8_t* stored(int32_t i) const;
    static uint32_t hashof(const ichar* w, std::size_t n);
    uint32_t tagof(uint32_t hash) const;
    uint32_t storedhash(int32_t i) const;
    bool equal(int32_t i, const ichar* w, std::size_t n) const;
    void place(uint32_t hash, uint32_t i);
    void grow();

    std::vector<std::unique_ptr<uint8_t[]>> blocks_;
    std::size_t used_ = BLOCKSIZE;  // bytes used in the last block; full when there is none
    GrowArray<uint32_t> starts_;    // where word i is stored: its length, then its codes
    // Open addressing: a word's number and the top bits of its hash, FREE when free.
    GrowArray<uint32_t> slots_;
    uint32_t idmask_ = 0;  // the bits of a slot that hold the number
    // A filter of three bits a word in one 64-bit cell: most words looked for
    // and not there are turned away by it, a few megabytes that the cache holds,
    // without a trip to the slots.
    GrowArray<uint64_t> filter_;
    static uint64_t filterbits(uint32_t hash);
    std::size_t filtercell(uint32_t hash) const;
};

}  // namespace tabulon
