#include "dict/wordentry.h"

#include <cstring>

#include "base/diag.h"

namespace tabulon {

namespace {

// Room first reserved for the records that chains and groups add, and for the
// spellings: reserved memory costs nothing until it is touched, and a block that
// never outgrows its room is never moved.
std::size_t recordroom(int32_t slots) {
    return (2 * static_cast<std::size_t>(slots) + 4096) * sizeof(WordEntry);
}
std::size_t spellingroom(int32_t slots) {
    return 32 * static_cast<std::size_t>(slots) + (std::size_t{1} << 20);
}

std::size_t slotbytes(int32_t slots) {
    return static_cast<std::size_t>(slots) * sizeof(WordEntry);
}

// A table of LATEHUGE bytes or more has its records and spellings in huge pages
// from the start: they will be large too, and a chained record or a spelling
// reached in a small page costs a TLB miss (on a virtual machine, a walk through
// two sets of page tables) where the huge page costs at most one page zeroed
// beyond what is used. A smaller table keeps small pages for them until they pass
// LATEHUGE: the slots' own whole huge pages are huge pages at once, as the table's
// were when it was an allocation of its own, so a few records after the slots never
// cost a huge page zeroed whole.
std::size_t hugefrom(std::size_t table, std::size_t small) {
    return table >= GrowMemory::LATEHUGE ? 0 : small;
}

}  // namespace

EntryStore::EntryStore(int32_t slots, const StoreLimits& limits)
    : size_(slots > 0 ? slots : 0),
      limits_(limits),
      records_(slotbytes(size_), recordroom(size_), true,
               hugefrom(slotbytes(size_), slotbytes(size_) + GrowMemory::LATEHUGE), limits.movealways),
      spellings_(1, spellingroom(size_), false, hugefrom(slotbytes(size_), GrowMemory::LATEHUGE), limits.movealways),
      nrecords_(static_cast<uint64_t>(size_)) {}

uint32_t EntryStore::newrecord() {
    if (faults.failnow())
        return NOLINK;
    if (nrecords_ + 1 > limits_.records)
        fatal("The dictionary needs more than %llu records, more than a table can address\n",
              static_cast<unsigned long long>(limits_.records));
    if (!records_.reserve((nrecords_ + 1) * sizeof(WordEntry)))
        return NOLINK;
    // Records are never given back, so the one after the last is still zero.
    return static_cast<uint32_t>(++nrecords_);
}

uint32_t EntryStore::newspelling(std::size_t size) {
    if (faults.failnow())
        return NOTEXT;
    if (spelled_ + size > limits_.spellingbytes)
        fatal("The spellings of the dictionary take more than %llu bytes, more than a table can address\n",
              static_cast<unsigned long long>(limits_.spellingbytes));
    if (!spellings_.reserve(spelled_ + size))
        return NOTEXT;
    auto offset = static_cast<uint32_t>(spelled_);
    spelled_ += size;
    return offset;
}

uint32_t EntryStore::newspelling(const char* text, std::size_t size) {
    uint32_t offset = newspelling(size);
    if (offset != NOTEXT)
        std::memcpy(textat(offset), text, size);
    return offset;
}

void reportnospace(const char* word) {
    message("\r\ncouldn't allocate space for word '%s'\r\n", word != nullptr ? word : "");
}

}  // namespace tabulon
