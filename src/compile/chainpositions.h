// Where the entries of a loaded table stand along its chains. The statistics file
// shows it, and the count of all entries tells whether the table is too small;
// one walk over the chains serves both, where each walk costs a cache miss per
// chained entry of a large table.
#pragma once

#include <cstdint>

#include "dict/wordentry.h"

namespace tabulon {

constexpr int NPOSITIONS = 100;

struct ChainPositions {
    // counts[p - 1] is the number of entries at chain position p; the last counter
    // takes every position from NPOSITIONS on.
    int32_t counts[NPOSITIONS];
    int64_t entries;  // all entries of all chains
};

ChainPositions chainpositions(const EntryStore& table);

// The entries that no slot of a table of `size` slots can take (0 when all fit).
inline int64_t shortfall(const ChainPositions& positions, int32_t size) {
    return positions.entries > size ? positions.entries - size : 0;
}

}  // namespace tabulon
