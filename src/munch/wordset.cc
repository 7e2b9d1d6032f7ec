#include "munch/wordset.h"

#include <algorithm>

namespace tabulon {

namespace {

// A number in one byte below 128, two below 16384, else three: a length or a
// code, most of them one byte.
uint8_t* putnumber(uint8_t* at, uint32_t v) {
    if (v < 0x80) {
        *at++ = static_cast<uint8_t>(v);
    } else if (v < 0x4000) {
        *at++ = static_cast<uint8_t>(0x80 | (v >> 8));
        *at++ = static_cast<uint8_t>(v & 0xff);
    } else {
        *at++ = 0xc0;
        *at++ = static_cast<uint8_t>(v >> 8);
        *at++ = static_cast<uint8_t>(v & 0xff);
    }
    return at;
}

uint32_t getnumber(const uint8_t** at) {
    const uint8_t* p = *at;
    uint32_t v;
    if (p[0] < 0x80) {
        v = p[0];
        p += 1;
    } else if (p[0] < 0xc0) {
        v = (uint32_t{p[0] & 0x3fu} << 8) | p[1];
        p += 2;
    } else {
        v = (uint32_t{p[1]} << 8) | p[2];
        p += 3;
    }
    *at = p;
    return v;
}

// FNV-1a over the codes, folded so that the low bits pick slots well.
struct Hasher {
    uint64_t h = 1469598103934665603ull;
    void add(ichar c) { h = (h ^ c) * 1099511628211ull; }
    uint32_t value() const { return static_cast<uint32_t>(h ^ (h >> 32)); }
};

}  // namespace

uint32_t WordSet::hashof(const ichar* w, std::size_t n) {
    Hasher h;
    for (std::size_t i = 0; i < n; i++)
        h.add(w[i]);
    return h.value();
}

const uint8_t* WordSet::stored(int32_t i) const {
    uint32_t at = starts_[static_cast<std::size_t>(i)];
    return blocks_[at >> BLOCKBITS].get() + (at & (BLOCKSIZE - 1));
}

uint32_t WordSet::storedhash(int32_t i) const {
    const uint8_t* p = stored(i);
    uint32_t n = getnumber(&p);
    Hasher h;
    for (uint32_t k = 0; k < n; k++)
        h.add(static_cast<ichar>(getnumber(&p)));
    return h.value();
}

void WordSet::wordcodes(int32_t i, Codes* out) const {
    const uint8_t* p = stored(i);
    uint32_t n = getnumber(&p);
    out->resize(n);
    for (uint32_t k = 0; k < n; k++)
        (*out)[k] = static_cast<ichar>(getnumber(&p));
}

bool WordSet::equal(int32_t i, const ichar* w, std::size_t n) const {
    const uint8_t* p = stored(i);
    if (getnumber(&p) != n)
        return false;
    for (std::size_t k = 0; k < n; k++) {
        if (getnumber(&p) != w[k])
            return false;
    }
    return true;
}

uint64_t WordSet::filterbits(uint32_t hash) {
    // Bits of the hash that pick neither the slot nor the cell, mixed.
    uint32_t m = hash * 0x9e3779b1u;
    return (uint64_t{1} << (m >> 26)) | (uint64_t{1} << ((m >> 20) & 63)) | (uint64_t{1} << ((m >> 14) & 63));
}

std::size_t WordSet::filtercell(uint32_t hash) const {
    return ((hash >> 7) ^ (hash << 5)) & (filter_.size() - 1);
}

int32_t WordSet::find(const ichar* w, std::size_t n) const {
    if (slots_.empty())
        return -1;
    uint32_t h = hashof(w, n);
    uint64_t bits = filterbits(h);
    if ((filter_[filtercell(h)] & bits) != bits)
        return -1;
    uint32_t tag = tagof(h);
    std::size_t mask = slots_.size() - 1;
    for (std::size_t s = h & mask;; s = (s + 1) & mask) {
        uint32_t at = slots_[s];
        if (at == FREE)
            return -1;
        auto i = static_cast<int32_t>(at & idmask_);
        if ((at & ~idmask_) == tag && equal(i, w, n))
            return i;
    }
}

uint32_t WordSet::tagof(uint32_t hash) const {
    return hash & ~idmask_;
}

void WordSet::place(uint32_t hash, uint32_t i) {
    std::size_t mask = slots_.size() - 1;
    std::size_t s = hash & mask;
    while (slots_[s] != FREE)
        s = (s + 1) & mask;
    slots_[s] = tagof(hash) | i;
    filter_[filtercell(hash)] |= filterbits(hash);
}

void WordSet::grow() {
    std::size_t n = std::max<std::size_t>(64, slots_.size() * 2);
    // The new table takes the place of the old, so that the two are never held
    // together: the hashes come again from the codes.
    slots_.assign(n, FREE);
    // A word's number takes the bits of a slot's place, the hash's top bits the
    // rest: a number is below the count of slots, and never all ones.
    idmask_ = static_cast<uint32_t>(n - 1);
    // Eight bits of filter a slot: five to eleven a word.
    filter_.assign(n / 8, 0);
    for (std::size_t i = 0; i < starts_.size(); i++)
        place(storedhash(static_cast<int32_t>(i)), static_cast<uint32_t>(i));
}

int32_t WordSet::add(const Codes& w) {
    int32_t found = find(w);
    if (found >= 0)
        return found;
    // At most seven tenths full: the hash bits in the slots keep the longer probes cheap.
    if ((starts_.size() + 1) * 10 > slots_.size() * 7)
        grow();
    // The most bytes the word takes: a length and its codes, three bytes each at most.
    std::size_t need = 3 * (w.size() + 1);
    if (used_ + need > BLOCKSIZE) {
        blocks_.push_back(std::make_unique<uint8_t[]>(std::max(BLOCKSIZE, need)));
        used_ = 0;
    }
    auto i = static_cast<uint32_t>(starts_.size());
    starts_.push_back(static_cast<uint32_t>(((blocks_.size() - 1) << BLOCKBITS) | used_));
    uint8_t* start = blocks_.back().get() + used_;
    uint8_t* at = putnumber(start, static_cast<uint32_t>(w.size()));
    for (ichar c : w)
        at = putnumber(at, c);
    used_ += static_cast<std::size_t>(at - start);
    place(hashof(w.data(), w.size()), i);
    return static_cast<int32_t>(i);
}

}  // namespace tabulon
