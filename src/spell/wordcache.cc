/*
 * Keeps verdicts in a table where a word's hash picks its one slot; a newcomer takes that slot at
 * once, or only clears the mark of a word found again there and must come back to be kept.
 */
#include "spell/wordcache.h"

#include <algorithm>

namespace tabulon {

uint32_t WordCache::hashof(const ichar* w, std::size_t n) {
    uint32_t h = 2166136261u;
    for (std::size_t i = 0; i < n; i++)
        h = (h ^ w[i]) * 16777619u;
    // The slot is taken from the low 14 bits, so higher bits are folded into them.
    return h ^ (h >> 15);
}

bool WordCache::find(const ichar* w, std::size_t n, bool* accepted) {
    if (n == 0 || n > LONGEST)
        return false;
    uint32_t h = hashof(w, n);
    Slot& s = slots_[h % SLOTS];
    if (s.n != n || s.hash != h || !std::equal(w, w + n, s.codes))
        return false;
    s.foundagain = true;
    *accepted = s.accepted;
    return true;
}

void WordCache::store(const ichar* w, std::size_t n, bool accepted) {
    if (n == 0 || n > LONGEST)
        return;
    uint32_t h = hashof(w, n);
    Slot& s = slots_[h % SLOTS];
    if (s.foundagain) {
        s.foundagain = false;
        return;
    }
    s.hash = h;
    s.n = static_cast<uint8_t>(n);
    s.accepted = accepted;
    std::copy(w, w + n, s.codes);
}

}  // namespace tabulon
