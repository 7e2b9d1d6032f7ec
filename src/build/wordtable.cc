#include "build/wordtable.h"

#include <unistd.h>

#include <cstdlib>

#include "base/diag.h"

namespace {

// calloc may promise more than the machine has, and the run would then be killed
// while it fills or writes the table: a table larger than the physical memory
// counts as one that cannot be allocated.
bool fitsinmemory(int32_t slots) {
    long pages = sysconf(_SC_PHYS_PAGES);
    long pagesize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pagesize <= 0)
        return true;
    return static_cast<uint64_t>(slots) * sizeof(WordEntry) <=
           static_cast<uint64_t>(pages) * static_cast<uint64_t>(pagesize);
}

}  // namespace

WordTable::WordTable(int32_t size) : size_(size) {
    if (size > 0 && fitsinmemory(size)) {
        std::size_t slots = static_cast<std::size_t>(size);
        mapped_ = std::make_unique<HugePageMemory>(slots * sizeof(WordEntry));
        slots_ = static_cast<WordEntry*>(mapped_->data());
        if (slots_ == nullptr) {
            heap_.reset(static_cast<WordEntry*>(std::calloc(slots, sizeof(WordEntry))));
            slots_ = heap_.get();
        }
    }
    if (slots_ == nullptr)
        fatal("Couldn't allocate hash table\n");
}
