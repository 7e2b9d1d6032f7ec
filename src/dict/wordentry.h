// One dictionary entry, as held in the hash table and its chains, and the walks
// along a chain that every stage shares.
//
// A slot starts a chain; the chain is a list of groups, one per word (spellings
// equal in capitals). A group is a lone entry, or a head in capitals followed by
// its capitalization variants; every member but the last carries EF_MOREVARIANTS.
#pragma once

#include <cstdint>
#include <span>

#include "config.h"

struct WordEntry {
    WordEntry* link;    // next member of the group, or next head of the chain
    char* text;         // spelling (capitals unless CAP_MIXED), or null
    uint32_t affixmask[MASKWORDS];
    uint8_t entryflags;
};

constexpr uint8_t EF_USED = 0x01;
constexpr uint8_t EF_KEEP = 0x02;
constexpr uint8_t EF_CAPMASK = 0x0C;
constexpr uint8_t EF_MOREVARIANTS = 0x10;
// In memory only: a group head that was itself a dictionary line (a lone
// all-capitals entry that a variant joined), which combine mode prints as a line
// of its own. The hash file never holds it (see EF_STORED).
constexpr uint8_t EF_OWNLINE = 0x20;
// The status bits a hash file holds.
constexpr uint8_t EF_STORED = EF_USED | EF_KEEP | EF_CAPMASK | EF_MOREVARIANTS;

constexpr uint8_t CAP_ANY = 0x00;
constexpr uint8_t CAP_ALL = 0x04;
constexpr uint8_t CAP_INITIAL = 0x08;
constexpr uint8_t CAP_MIXED = 0x0C;

// The last member of the group that `p` starts; `steps`, when given, grows by the
// links followed.
inline const WordEntry* lastmember(const WordEntry* p, int* steps = nullptr) {
    while ((p->entryflags & EF_MOREVARIANTS) && p->link != nullptr) {
        p = p->link;
        if (steps != nullptr)
            ++*steps;
    }
    return p;
}
inline WordEntry* lastmember(WordEntry* p, int* steps = nullptr) {
    return const_cast<WordEntry*>(lastmember(static_cast<const WordEntry*>(p), steps));
}

// Slots are visited in order, but what they point to lies scattered in the pool:
// fetching it for the slot PREFETCHAHEAD places on hides most of the wait.
constexpr int32_t PREFETCHAHEAD = 16;
enum class Ahead { link, text };
inline void prefetchahead(std::span<const WordEntry> slots, int32_t slot, Ahead what) {
    std::size_t ahead = static_cast<std::size_t>(slot) + PREFETCHAHEAD;
    if (ahead >= slots.size())
        return;
    const void* p = what == Ahead::link ? static_cast<const void*>(slots[ahead].link) : slots[ahead].text;
    if (p != nullptr)
        __builtin_prefetch(p);
}

// The message of a spelling or an entry that found no storage.
void reportnospace(const char* word);
