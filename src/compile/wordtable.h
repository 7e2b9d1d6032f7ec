// The hash table of word entries: its slots, its size and the store that holds
// them with its chained entries and its spellings (dict/wordentry.h).
#pragma once

#include <cstdint>
#include <span>

#include "dict/wordentry.h"

namespace tabulon {

class WordTable {
public:
    // A table of `size` free slots, in huge pages when it is large. Ends the run
    // ("Couldn't allocate hash table") when the size is not above 0 or the memory
    // cannot be had. `limits` are the store's (tests lower them).
    explicit WordTable(int32_t size, const StoreLimits& limits = {});
    WordTable(const WordTable&) = delete;
    WordTable& operator=(const WordTable&) = delete;

    int32_t size() const { return store_.size(); }
    WordEntry* slots() { return store_.slots(); }
    const WordEntry* slots() const { return store_.slots(); }
    std::span<WordEntry> entries() { return store_.entries(); }
    std::span<const WordEntry> entries() const { return store_.entries(); }
    // Whether record `id` is a slot of the table rather than a record a chain added.
    bool intable(uint32_t id) const { return store_.intable(id); }
    EntryStore& store() { return store_; }
    const EntryStore& store() const { return store_; }

private:
    EntryStore store_;
};

}  // namespace tabulon
