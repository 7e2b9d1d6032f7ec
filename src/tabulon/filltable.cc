// Compaction: after loading, the second and later entries of each chain live in
// the storage pool; the hash file can only hold entries that have a slot, so every
// one of them moves into a free slot of the table.
#include <cstdint>
#include <cstdio>

#include "tabulon.h"

namespace {

constexpr int32_t PREFETCHAHEAD = 16;

bool intable(const wordentry* p) {
    // Compared as addresses: a pool entry is no element of the table array.
    auto a = reinterpret_cast<std::uintptr_t>(p);
    return a >= reinterpret_cast<std::uintptr_t>(hashtbl) &&
           a < reinterpret_cast<std::uintptr_t>(hashtbl + hashsize);
}

// The first free slot at or after `from`, or the end of the table.
wordentry* nextfree(wordentry* from) {
    wordentry* end = hashtbl + hashsize;
    while (from < end && (from->entryflags & EF_USED))
        from++;
    return from;
}

int chainlength(const wordentry* p) {
    int n = 0;
    for (; p != nullptr; p = p->link)
        n++;
    return n;
}

// Moves the rest of the chain behind `cur` into free slots, in chain order.
// Returns the number of entries that found no slot.
int movechain(wordentry* cur, wordentry** freep) {
    wordentry* end = hashtbl + hashsize;
    while (cur->link != nullptr) {
        if (*freep == end) {
            // End the chain here, so a slot filled by this move is not taken for
            // the start of a chain still to move and its rest counted twice.
            int left = chainlength(cur->link);
            cur->link = nullptr;
            return left;
        }
        wordentry* slot = *freep;
        *slot = *cur->link;
        cur->link = slot;
        cur = slot;
        *freep = nextfree(slot + 1);
    }
    return 0;
}

}  // namespace

int64_t tableshortfall() {
    int64_t entries = 0;
    for (int32_t i = 0; i < hashsize; i++) {
        if (i + PREFETCHAHEAD < hashsize && hashtbl[i + PREFETCHAHEAD].link != nullptr)
            __builtin_prefetch(hashtbl[i + PREFETCHAHEAD].link);
        if (hashtbl[i].entryflags & EF_USED)
            entries += chainlength(&hashtbl[i]);
    }
    return entries > hashsize ? entries - hashsize : 0;
}

void filltable() {
    wordentry* freep = nextfree(hashtbl);
    int leftout = 0;
    for (int32_t i = 0; i < hashsize; i++) {
        // The entries to move lie scattered in the pool; fetching those of the
        // slots ahead hides most of the wait for them.
        if (i + PREFETCHAHEAD < hashsize && hashtbl[i + PREFETCHAHEAD].link != nullptr)
            __builtin_prefetch(hashtbl[i + PREFETCHAHEAD].link);
        wordentry* e = &hashtbl[i];
        if ((e->entryflags & EF_USED) && e->link != nullptr && !intable(e->link))
            leftout += movechain(e, &freep);
    }
    if (leftout > 0) {
        // A file whose chains end in entries it does not hold would lose words
        // silently, so an overflow fails the build instead.
        std::fprintf(stderr, "Hash table overflowed by %d words\n", leftout);
        fatalexit(1);
    }
}
