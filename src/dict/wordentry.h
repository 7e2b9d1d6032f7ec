// One dictionary entry, as held in the hash table and its chains; the store that
// holds every entry and spelling of a table; and the walks along a chain that
// every stage shares.
//
// A slot starts a chain; the chain is a list of groups, one per word (spellings
// equal in capitals). A group is a lone entry, or a head in capitals followed by
// its capitalization variants; every member but the last carries EF_MOREVARIANTS.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "base/alloc.h"
#include "base/growmemory.h"
#include "config.h"
#include "lang/capclass.h"
#include "lang/records.h"

namespace tabulon {

// A record has the size of the hash file's entry (28 bytes, where two pointers
// made it 40): links and spellings are 32-bit numbers into the store.
struct WordEntry {
    uint32_t link;  // record id of the next member of the group, or next head of the chain; NOLINK
    uint32_t text;  // spelling (capitals unless CAP_MIXED): an offset into the store's spellings; NOTEXT
    uint32_t affixmask[MASKWORDS];
    uint8_t entryflags;
};
static_assert(sizeof(WordEntry) == 28, "a record has the size of the hash file's entry");

// A record id is its place in the store's records plus one, so that zero-filled
// memory holds free slots with no link and no text.
constexpr uint32_t NOLINK = 0;
constexpr uint32_t NOTEXT = 0;

// What 32-bit numbers address: spelling offsets below 2^32, record ids below 2^32
// (0 being none for both).
constexpr uint64_t MAXSPELLINGBYTES = uint64_t{1} << 32;
constexpr uint64_t MAXRECORDS = (uint64_t{1} << 32) - 1;

// Limits of a store below what the numbers address, for tests that reach them.
struct StoreLimits {
    uint64_t spellingbytes = MAXSPELLINGBYTES;  // the spellings' bytes, the one before the first included
    uint64_t records = MAXRECORDS;
    bool movealways = false;  // every growth moves the blocks, so a pointer kept across one is caught
};

// The records of a table and its spellings, each in one block of memory: the
// slots are records [0, size), the records that chains and groups add follow
// them, and the spellings lie one after the other in a block of their own. The
// table is then as large as the hash file's entry table, and a record costs no
// allocation of its own. newrecord may move the records (a WordEntry* kept across
// it is stale; an id is not), newspelling the spellings (likewise a char*).
class EntryStore {
public:
    // A store of `slots` free slots (0: records only for entries made outside a
    // table). ok() is false when the slots cannot be had.
    explicit EntryStore(int32_t slots = 0, const StoreLimits& limits = {});
    EntryStore(const EntryStore&) = delete;
    EntryStore& operator=(const EntryStore&) = delete;

    bool ok() const { return records_.data() != nullptr && spellings_.data() != nullptr; }
    int32_t size() const { return size_; }
    WordEntry* slots() { return base(); }
    const WordEntry* slots() const { return base(); }
    std::span<WordEntry> entries() { return {base(), static_cast<std::size_t>(size_)}; }
    std::span<const WordEntry> entries() const { return {base(), static_cast<std::size_t>(size_)}; }

    // The record of id `id` (not NOLINK).
    WordEntry& at(uint32_t id) { return base()[id - 1]; }
    const WordEntry& at(uint32_t id) const { return base()[id - 1]; }
    // The record that `e` links to, or null.
    WordEntry* linked(const WordEntry& e) { return e.link != NOLINK ? &at(e.link) : nullptr; }
    const WordEntry* linked(const WordEntry& e) const { return e.link != NOLINK ? &at(e.link) : nullptr; }
    // The id of a record of the store.
    uint32_t idof(const WordEntry* p) const { return static_cast<uint32_t>(p - base()) + 1; }
    // The id of slot `slot`, and the slot of an id: slots are the first records.
    static uint32_t slotid(int32_t slot) { return static_cast<uint32_t>(slot) + 1; }
    static int32_t slotof(uint32_t id) { return static_cast<int32_t>(id - 1); }
    // Whether `id` names a slot rather than a record that a chain added.
    bool intable(uint32_t id) const { return id - 1 < static_cast<uint32_t>(size_); }

    // The spelling of `e`, or null.
    const char* spelling(const WordEntry& e) const { return e.text != NOTEXT ? textat(e.text) : nullptr; }
    char* spelling(const WordEntry& e) { return e.text != NOTEXT ? textat(e.text) : nullptr; }
    char* textat(uint32_t offset) { return static_cast<char*>(spellings_.data()) + offset; }
    const char* textat(uint32_t offset) const { return static_cast<const char*>(spellings_.data()) + offset; }

    // newrecord: the id of a fresh zero-filled record after all others, or NOLINK
    // when the memory cannot be had; the caller reports that.
    uint32_t newrecord();
    // newspelling: the offset of room for a spelling of exactly `size` bytes, after
    // the spellings before it (packed byte by byte, as spellings are most of the
    // memory), or NOTEXT like newrecord. Ends the run when the spellings would pass
    // what an offset addresses: they must never wrap.
    uint32_t newspelling(std::size_t size);
    // newspelling with `text` (of `size` bytes, not in the store) copied in.
    uint32_t newspelling(const char* text, std::size_t size);

    // Every request to the store counts for the fault knob of the tests.
    FaultKnob faults;

private:
    WordEntry* base() { return static_cast<WordEntry*>(records_.data()); }
    const WordEntry* base() const { return static_cast<const WordEntry*>(records_.data()); }

    int32_t size_;
    StoreLimits limits_;
    GrowMemory records_;
    GrowMemory spellings_;
    uint64_t nrecords_;     // records in use, the slots included
    uint64_t spelled_ = 1;  // bytes of spellings in use; offset 0 is NOTEXT
};

// The last member of the group that `p` starts; `steps`, when given, grows by the
// links followed.
inline const WordEntry* lastmember(const EntryStore& store, const WordEntry* p, int* steps = nullptr) {
    while ((p->entryflags & EF_MOREVARIANTS) && p->link != NOLINK) {
        p = &store.at(p->link);
        if (steps != nullptr)
            ++*steps;
    }
    return p;
}
inline WordEntry* lastmember(EntryStore& store, WordEntry* p, int* steps = nullptr) {
    return const_cast<WordEntry*>(lastmember(static_cast<const EntryStore&>(store), p, steps));
}

// Slots are visited in order, but what they point to lies scattered in the store:
// fetching it for the slot PREFETCHAHEAD places on hides most of the wait.
// Ahead::linktext fetches the spelling of the record that a slot links to, fewer
// places on (LINKTEXTAHEAD), once Ahead::link has brought that record: a chained
// record and its spelling lie in two blocks, so each is a miss of its own.
constexpr int32_t PREFETCHAHEAD = 16;
constexpr int32_t LINKTEXTAHEAD = 8;
enum class Ahead { link, text, linktext };
inline void prefetchahead(const EntryStore& store, int32_t slot, Ahead what) {
    int32_t ahead = slot + (what == Ahead::linktext ? LINKTEXTAHEAD : PREFETCHAHEAD);
    if (ahead >= store.size())
        return;
    const WordEntry& e = store.slots()[ahead];
    if (what == Ahead::link) {
        if (e.link != NOLINK)
            __builtin_prefetch(&store.at(e.link));
    } else if (what == Ahead::text) {
        if (e.text != NOTEXT)
            __builtin_prefetch(store.textat(e.text));
    } else if (e.link != NOLINK && (e.entryflags & EF_USED)) {
        uint32_t text = store.at(e.link).text;
        if (text != NOTEXT)
            __builtin_prefetch(store.textat(text));
    }
}

// The message of a spelling or an entry that found no storage.
void reportnospace(const char* word);

}  // namespace tabulon
