#include "compile/chainpositions.h"

namespace tabulon {

ChainPositions chainpositions(const EntryStore& store) {
    ChainPositions positions{};
    const WordEntry* slots = store.slots();
    for (int32_t slot = 0; slot < store.size(); slot++) {
        prefetchahead(store, slot, Ahead::link);
        if (!(slots[slot].entryflags & EF_USED))
            continue;
        int pos = 0;
        for (const WordEntry* p = &slots[slot]; p != nullptr; p = store.linked(*p)) {
            positions.counts[pos]++;
            positions.entries++;
            if (pos < NPOSITIONS - 1)
                pos++;
        }
    }
    return positions;
}

}  // namespace tabulon
