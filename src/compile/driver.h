// The order of the stages: command line -> affix file -> language table ->
// entries -> table -> hash file (or, in combine mode, the merged dictionary).
#pragma once

#include "compile/loader.h"
#include "compile/options.h"

namespace tabulon {

// The whole program; returns the exit status, also after a fatal end or any
// exception (reported).
int tabulonmain(int argc, char** argv);
// The stages of one run: compiles the affix file; then in build mode makes sure
// the hash file takes the place of no input, sizes the table from the count file,
// loads the dictionary (again, into a table that holds it all, when the count
// falls short), writes the statistics file, compacts the table and writes the
// hash file; in combine mode loads standard
// input into a table of the given size and prints the merged dictionary on
// standard output. Returns the exit status; a fatal end throws FatalEnd. `stats`,
// when given, receives what loading counted.
int runstages(const Options& opts, LoadStats* stats = nullptr);

}  // namespace tabulon
