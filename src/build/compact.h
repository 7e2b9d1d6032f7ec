// Compaction: after loading, the second and later entries of each chain live in
// the storage pool; the hash file can only hold entries that have a slot.
#pragma once

#include "build/wordtable.h"

// filltable: moves every chained entry of the pool into a free slot of the table, in chain order.
// Ends the run when the free slots run out: a file whose chains end in entries it
// does not hold would lose words silently.
void filltable(WordTable* table);
