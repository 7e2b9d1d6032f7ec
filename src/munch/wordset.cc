#include "munch/wordset.h"

#include <algorithm>

namespace tabulon {

uint32_t WordSet::hashof(const ichar* w, std::size_t n) {
    // FNV-1a over the codes, folded so that the low bits pick slots well.
    uint64_t h = 1469598103934665603ull;
    for (std::size_t i = 0; i < n; i++)
        h = (h ^ w[i]) * 1099511628211ull;
    return static_cast<uint32_t>(h ^ (h >> 32));
}

std::size_t WordSet::length(int32_t i) const {
    auto k = static_cast<std::size_t>(i);
    std::size_t end = k + 1 < starts_.size() ? starts_[k + 1] : codes_.size();
    return end - starts_[k];
}

bool WordSet::equal(int32_t i, const ichar* w, std::size_t n) const {
    return length(i) == n && std::equal(w, w + n, word(i));
}

int32_t WordSet::find(const ichar* w, std::size_t n) const {
    if (slots_.empty())
        return -1;
    uint32_t h = hashof(w, n);
    std::size_t mask = slots_.size() - 1;
    for (std::size_t s = h & mask;; s = (s + 1) & mask) {
        const Slot& at = slots_[s];
        if (at.word < 0)
            return -1;
        if (at.hash == h && equal(at.word, w, n))
            return at.word;
    }
}

void WordSet::place(uint32_t hash, int32_t i) {
    std::size_t mask = slots_.size() - 1;
    std::size_t s = hash & mask;
    while (slots_[s].word >= 0)
        s = (s + 1) & mask;
    slots_[s] = {hash, i};
}

void WordSet::grow() {
    slots_.assign(std::max<std::size_t>(64, slots_.size() * 2), {0, -1});
    for (std::size_t i = 0; i < hashes_.size(); i++)
        place(hashes_[i], static_cast<int32_t>(i));
}

int32_t WordSet::add(const Codes& w) {
    int32_t found = find(w);
    if (found >= 0)
        return found;
    // At most half full, so probes stay short.
    if ((starts_.size() + 1) * 2 > slots_.size())
        grow();
    auto i = static_cast<int32_t>(starts_.size());
    uint32_t h = hashof(w.data(), w.size());
    starts_.push_back(static_cast<uint32_t>(codes_.size()));
    hashes_.push_back(h);
    codes_.insert(codes_.end(), w.begin(), w.end());
    place(h, i);
    return i;
}

}  // namespace tabulon
