// An index beside the hash chains that loading makes long. Without it each line
// walks its whole chain, so a dictionary whose words share few home slots takes
// time that grows with the square of the chain length. The index finds exactly
// what the walk along the chain finds, so the table comes out the same; it lives
// only while the dictionary is loaded.
#pragma once

#include <cstdint>
#include <memory>

#include "dict/wordentry.h"

namespace tabulon {

// A chain gets an index once one line has walked more than this many of its
// entries.
constexpr int CHAININDEXLIMIT = 24;

struct ChainIndex;

class ChainIndexes {
public:
    // Indexes of the chains of `store`. A negative limit keeps every chain on the
    // plain walk.
    ChainIndexes(const EntryStore& store, int limit);
    ~ChainIndexes();
    ChainIndexes(const ChainIndexes&) = delete;
    ChainIndexes& operator=(const ChainIndexes&) = delete;

    // Whether a walk of `walked` entries earns the chain an index.
    bool longwalk(int walked) const { return limit_ >= 0 && walked > limit_; }
    // The index of the chain that starts at `slot`, or null when it has none.
    ChainIndex* find(int32_t slot);
    // Indexes the chain that starts at `slot`. Null when the chain cannot be
    // indexed; the plain walk then goes on serving it.
    ChainIndex* make(int32_t slot);
    // The record id of the head of the group spelled `upper`, the first one along
    // the chain; NOLINK when no head is spelled so.
    static uint32_t head(ChainIndex* ix, const char* upper);
    // The record id of the chain's last entry.
    static uint32_t last(ChainIndex* ix);
    // Brings the index up to date after a line merged into the group of `head`
    // (appended false) or appended `head` as a new group at the end of the chain.
    void update(ChainIndex* ix, int32_t slot, uint32_t head, bool appended);
    // The number of chains given an index.
    int made() const { return made_; }

private:
    struct Maps;
    void giveup(int32_t slot);

    const EntryStore& store_;
    int limit_;
    int made_ = 0;
    std::unique_ptr<Maps> maps_;
};

}  // namespace tabulon
