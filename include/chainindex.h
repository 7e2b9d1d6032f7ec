// An index beside the hash chains that loading makes long. Without it each line
// walks its whole chain, so a dictionary whose words share few home slots takes
// time that grows with the square of the chain length. The index finds exactly
// what the walk along the chain finds, so the table comes out the same; it lives
// only while the dictionary is loaded.
#pragma once

#include <cstdint>

#include "wordentry.h"

// A chain gets an index once one line has walked more than this many of its
// entries. A negative limit keeps every chain on the plain walk.
constexpr int CHAININDEXLIMIT = 24;
extern int chainindexlimit;
// The number of chains given an index while the dictionary was loaded.
extern int chainindexesmade;

struct chainindex;

// The index of the chain that starts at `slot`, or null when it has none.
chainindex* findchainindex(int32_t slot);
// Indexes the chain that starts at `slot`. Null when the chain cannot be indexed;
// the plain walk then goes on serving it.
chainindex* makechainindex(int32_t slot);
// The head of the group spelled `upper`, the first one along the chain; null when
// no head is spelled so.
wordentry* indexedhead(chainindex* ix, const char* upper);
// The chain's last entry.
wordentry* indexedlast(chainindex* ix);
// Brings the index up to date after a line merged into the group of `head`
// (appended false) or appended `head` as a new group at the end of the chain.
void indexupdate(chainindex* ix, int32_t slot, wordentry* head, bool appended);
// Releases every index; loading calls it when the dictionary is in.
void freechainindexes();
