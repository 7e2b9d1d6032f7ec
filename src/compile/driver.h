// The order of the stages: command line -> affix file -> language table ->
// entries -> table -> hash file (or, in combine mode, the merged dictionary).
#pragma once

#include "compile/loader.h"
#include "compile/options.h"

namespace tabulon {

// What no command line sets: the chain length that earns an index while loading
// (negative: none), for tests that compare the index with the plain walk, and what
// the table's store may hold, lowered by tests that reach the limits of its 32-bit
// offsets without gigabytes of input.
struct RunLimits {
    int chainindexlimit = CHAININDEXLIMIT;
    StoreLimits store;
};

// The whole program; returns the exit status, also after a fatal end or any
// exception (reported).
int tabulonmain(int argc, char** argv);
// The stages of one run: compiles the affix file; then in build mode makes sure
// the hash file takes the place of no input, sizes the table from the count file,
// loads the dictionary (again, into a table that holds it all, when the count
// falls short), writes the statistics file, compacts the table and writes the
// hash file; in combine mode loads standard
// input into a table of the given size and prints the merged dictionary on
// standard output. Returns the exit status; a fatal end throws FatalEnd. `limits`
// are those of the table and its loading (tests lower them); `stats`, when given,
// receives what loading counted.
int runstages(const Options& opts, const RunLimits& limits = {}, LoadStats* stats = nullptr);

}  // namespace tabulon
