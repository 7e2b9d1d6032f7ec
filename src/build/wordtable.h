// The hash table of word entries: its slots, its size and the pool that holds its
// spellings and its chained entries.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "base/alloc.h"
#include "base/pool.h"
#include "base/hugepages.h"
#include "dict/wordentry.h"

class WordTable {
public:
    // A table of `size` free slots, in huge pages when it is large. Ends the run
    // ("Couldn't allocate hash table") when the size is not above 0 or the memory
    // cannot be had.
    explicit WordTable(int32_t size);
    WordTable(const WordTable&) = delete;
    WordTable& operator=(const WordTable&) = delete;

    int32_t size() const { return size_; }
    WordEntry* slots() { return slots_; }
    const WordEntry* slots() const { return slots_; }
    std::span<WordEntry> entries() { return {slots_, static_cast<std::size_t>(size_)}; }
    std::span<const WordEntry> entries() const { return {slots_, static_cast<std::size_t>(size_)}; }
    // Whether `p` is a slot of the table rather than an entry of the pool. Compared
    // as addresses: a pool entry is no element of the table array.
    bool intable(const WordEntry* p) const {
        auto a = reinterpret_cast<std::uintptr_t>(p);
        return a >= reinterpret_cast<std::uintptr_t>(slots_) && a < reinterpret_cast<std::uintptr_t>(slots_ + size_);
    }
    Pool& pool() { return pool_; }

private:
    int32_t size_;
    std::unique_ptr<HugePageMemory> mapped_;
    std::unique_ptr<WordEntry, FreeDeleter> heap_;
    WordEntry* slots_ = nullptr;
    Pool pool_;
};
