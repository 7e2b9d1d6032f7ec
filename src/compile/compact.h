// Compaction: after loading, the second and later entries of each chain live in
// the store's records after the slots; the hash file can only hold entries that
// have a slot.
#pragma once

#include <cstdint>

#include "dict/wordentry.h"

namespace tabulon {

// tableshortfall: the entries of the loaded `table` that no free slot can take (0 when all fit).
int64_t tableshortfall(const EntryStore& table);

// filltable: moves every chained entry after the slots into a free slot of the table, in chain order.
// Ends the run when the free slots run out: a file whose chains end in entries it
// does not hold would lose words silently.
void filltable(EntryStore* table);

}  // namespace tabulon
