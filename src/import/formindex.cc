/*
 * Finds a form's position through an open-addressing hash table that stores positions, not
 * strings. build and find must probe alike: start at the low hash bits and step to the next slot
 * until a match or a free one.
 */
#include "import/formindex.h"

namespace tabulon::hunspell {

std::uint64_t FormIndex::hash(std::u32string_view w) {
    std::uint64_t h = 0x9E3779B97F4A7C15ull ^ w.size();
    for (char32_t c : w)
        h = (h ^ c) * 0xFF51AFD7ED558CCDull;
    // Folds high bits into the low ones, which pick the slot.
    return h ^ (h >> 31);
}

void FormIndex::build(const std::vector<ustring>& forms) {
    forms_ = &forms;
    size_t size = 16;
    // At least half the slots stay free, which ends every unsuccessful probe; a power of two lets
    // mask_ replace a division. Ten forms get 32 slots.
    while (size < 2 * forms.size())
        size *= 2;
    slots_.assign(size, Slot());
    mask_ = size - 1;
    distinct_ = 0;
    for (size_t i = 0; i < forms.size(); ++i) {
        std::uint64_t h = hash(forms[i]);
        std::uint32_t tag = static_cast<std::uint32_t>(h >> 32);
        size_t at = static_cast<size_t>(h) & mask_;
        for (;;) {
            Slot& s = slots_[at];
            if (s.at == 0) {
                s = {static_cast<std::uint32_t>(i + 1), tag};
                ++distinct_;
                break;
            }
            if (s.tag == tag && forms[s.at - 1] == forms[i])
                break;  // a repeat keeps the first position
            at = (at + 1) & mask_;
        }
    }
}

size_t FormIndex::find(std::u32string_view w) const {
    if (!forms_)
        return npos;
    std::uint64_t h = hash(w);
    std::uint32_t tag = static_cast<std::uint32_t>(h >> 32);
    size_t at = static_cast<size_t>(h) & mask_;
    for (;;) {
        const Slot& s = slots_[at];
        if (s.at == 0)
            return npos;
        if (s.tag == tag && (*forms_)[s.at - 1] == w)
            return s.at - 1;
        at = (at + 1) & mask_;
    }
}

}  // namespace tabulon::hunspell
