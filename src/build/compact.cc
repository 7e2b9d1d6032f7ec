#include "build/compact.h"

#include "build/chainpositions.h"

#include "base/diag.h"

namespace {

// The first free slot at or after `from`, or the end of the table.
WordEntry* nextfree(WordEntry* from, WordEntry* end) {
    while (from < end && (from->entryflags & EF_USED))
        from++;
    return from;
}

int chainlength(const WordEntry* p) {
    int n = 0;
    for (; p != nullptr; p = p->link)
        n++;
    return n;
}

// Moves the rest of the chain behind `cur` into free slots, in chain order.
// Returns the number of entries that found no slot.
int movechain(WordEntry* cur, WordEntry** freep, WordEntry* end) {
    while (cur->link != nullptr) {
        if (*freep == end) {
            // End the chain here, so a slot filled by this move is not taken for
            // the start of a chain still to move and its rest counted twice.
            int left = chainlength(cur->link);
            cur->link = nullptr;
            return left;
        }
        WordEntry* slot = *freep;
        *slot = *cur->link;
        cur->link = slot;
        cur = slot;
        *freep = nextfree(slot + 1, end);
    }
    return 0;
}

}  // namespace

int64_t tableshortfall(const WordTable& table) {
    return shortfall(chainpositions(table), table.size());
}

void filltable(WordTable* table) {
    WordEntry* slots = table->slots();
    WordEntry* end = slots + table->size();
    WordEntry* freep = nextfree(slots, end);
    int leftout = 0;
    for (int32_t i = 0; i < table->size(); i++) {
        prefetchahead(table->entries(), i, Ahead::link);
        WordEntry* e = &slots[i];
        if ((e->entryflags & EF_USED) && e->link != nullptr && !table->intable(e->link))
            leftout += movechain(e, &freep, end);
    }
    if (leftout > 0)
        fatal("Hash table overflowed by %d words\n", leftout);
}
