// The statistics file: a histogram of positions along the hash chains as loading
// left them, to judge how well the table spreads the words.
#pragma once

#include "compile/chainpositions.h"
#include "compile/options.h"
#include "dict/wordentry.h"

namespace tabulon {

// writestats: writes the statistics file of the table as loading left it.
// One line per chain position 1 to 100 (the last takes every deeper one): its
// entries, the entries up to it and their mean position.
void writestats(const EntryStore& table, const SideFileName& names);
// The same from the positions already counted.
void writestats(const ChainPositions& positions, const SideFileName& names);

}  // namespace tabulon
