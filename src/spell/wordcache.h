// The verdicts on the words seen last, for checking text: a few words make up
// most of any text, and a repeated word then costs one hash and one compare
// instead of the lookups of its root and rules.
#pragma once

#include <cstdint>
#include <vector>

#include "lang/ichar.h"

namespace tabulon {

class WordCache {
public:
    WordCache() : slots_(SLOTS) {}
    // Whether the verdict on `w` (n codes) is known; sets *accepted when it is.
    bool find(const ichar* w, std::size_t n, bool* accepted);
    // Remembers the verdict on `w` in its slot, unless the word there was found
    // again since it came: that one gets a second chance, so the rare words of a
    // text do not push out its frequent ones.
    void store(const ichar* w, std::size_t n, bool accepted);

private:
    static constexpr std::size_t SLOTS = 1 << 14;
    static constexpr std::size_t LONGEST = 24;  // longer words are not kept
    struct Slot {
        uint32_t hash = 0;
        uint8_t n = 0;  // 0: empty
        bool accepted = false;
        bool foundagain = false;
        ichar codes[LONGEST];
    };
    static uint32_t hashof(const ichar* w, std::size_t n);
    std::vector<Slot> slots_;
};

}  // namespace tabulon
