// A set of words as codes, each with its number (the order of insertion), in one
// flat block: a list of hundreds of thousands of words costs a few bytes per code,
// and a lookup needs no allocation.
#pragma once

#include <cstdint>
#include <vector>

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
    // The codes of word `i`, and their number.
    const ichar* word(int32_t i) const { return codes_.data() + starts_[static_cast<std::size_t>(i)]; }
    std::size_t length(int32_t i) const;
    Codes wordcodes(int32_t i) const { return Codes(word(i), word(i) + length(i)); }

private:
    // A slot of the open addressing: a word's number (-1: free) and its hash, so
    // that most words that are not the one looked for are passed over without
    // reading their codes.
    struct Slot {
        uint32_t hash;
        int32_t word;
    };
    static uint32_t hashof(const ichar* w, std::size_t n);
    bool equal(int32_t i, const ichar* w, std::size_t n) const;
    void place(uint32_t hash, int32_t i);
    void grow();

    std::vector<ichar> codes_;      // every word, one after another
    std::vector<uint32_t> starts_;  // where word i starts in codes_
    std::vector<uint32_t> hashes_;  // the hash of word i
    std::vector<Slot> slots_;
};

}  // namespace tabulon
