#include "compile/compact.h"

#include "base/diag.h"
#include "compile/chainpositions.h"

namespace tabulon {

namespace {

// The first free slot at or after `from`, or the end of the table.
int32_t nextfree(const WordEntry* slots, int32_t from, int32_t end) {
    while (from < end && (slots[from].entryflags & EF_USED))
        from++;
    return from;
}

int chainlength(const EntryStore& store, uint32_t p) {
    int n = 0;
    for (; p != NOLINK; p = store.at(p).link)
        n++;
    return n;
}

// Moves the rest of the chain behind `cur` into free slots, in chain order.
// Returns the number of entries that found no slot.
int movechain(EntryStore* store, WordEntry* cur, int32_t* freep) {
    WordEntry* slots = store->slots();
    int32_t end = store->size();
    while (cur->link != NOLINK) {
        if (*freep == end) {
            // End the chain here, so a slot filled by this move is not taken for
            // the start of a chain still to move and its rest counted twice.
            int left = chainlength(*store, cur->link);
            cur->link = NOLINK;
            return left;
        }
        WordEntry* slot = &slots[*freep];
        *slot = store->at(cur->link);
        cur->link = EntryStore::slotid(*freep);
        cur = slot;
        *freep = nextfree(slots, *freep + 1, end);
    }
    return 0;
}

}  // namespace

int64_t tableshortfall(const EntryStore& table) {
    return shortfall(chainpositions(table), table.size());
}

void filltable(EntryStore* table) {
    EntryStore& store = *table;
    WordEntry* slots = table->slots();
    int32_t freep = nextfree(slots, 0, table->size());
    int leftout = 0;
    for (int32_t i = 0; i < table->size(); i++) {
        prefetchahead(store, i, Ahead::link);
        WordEntry* e = &slots[i];
        if ((e->entryflags & EF_USED) && e->link != NOLINK && !table->intable(e->link))
            leftout += movechain(&store, e, &freep);
    }
    if (leftout > 0)
        fatal("Hash table overflowed by %d words\n", leftout);
}

}  // namespace tabulon
