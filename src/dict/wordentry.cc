#include "dict/wordentry.h"

#include <cstring>

#include "base/diag.h"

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

}  // namespace

EntryStore::EntryStore(int32_t slots, const StoreLimits& limits)
    : size_(slots > 0 ? slots : 0),
      limits_(limits),
      // The slots' whole huge pages are huge pages at once, as the table's were
      // when it was an allocation of its own; the records after them take huge
      // pages once they pass GrowMemory::LATEHUGE, so a few records never cost a
      // huge page zeroed whole.
      records_(static_cast<std::size_t>(size_) * sizeof(WordEntry), recordroom(size_), true,
               static_cast<std::size_t>(size_) * sizeof(WordEntry) + GrowMemory::LATEHUGE),
      spellings_(1, spellingroom(size_), false, GrowMemory::LATEHUGE),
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
