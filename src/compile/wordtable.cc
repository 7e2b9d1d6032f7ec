#include "compile/wordtable.h"

#include <unistd.h>

#include "base/diag.h"

namespace tabulon {

namespace {

// Reserved memory may promise more than the machine has, and the run would then be
// killed while it fills or writes the table: a table larger than the physical
// memory counts as one that cannot be allocated.
bool fitsinmemory(int32_t slots) {
    long pages = sysconf(_SC_PHYS_PAGES);
    long pagesize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pagesize <= 0)
        return true;
    return static_cast<uint64_t>(slots) * sizeof(WordEntry) <=
           static_cast<uint64_t>(pages) * static_cast<uint64_t>(pagesize);
}

int32_t checkedsize(int32_t size) {
    if (size <= 0 || !fitsinmemory(size))
        fatal("Couldn't allocate hash table\n");
    return size;
}

}  // namespace

WordTable::WordTable(int32_t size, const StoreLimits& limits) : store_(checkedsize(size), limits) {
    if (!store_.ok())
        fatal("Couldn't allocate hash table\n");
}

}  // namespace tabulon
