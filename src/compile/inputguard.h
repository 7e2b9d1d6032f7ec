// The hash file must never take the place of an input. Checked in build mode
// before the dictionary is read, so a refused run has written nothing at all.
#pragma once

#include "compile/options.h"

namespace tabulon {

// guardinputs: ends the run when the hash file would overwrite an input or a side
// file (by name, or as another path to the same file), when the dictionary is a
// hash file (the arguments in the wrong order), or when a file of the hash file's
// name holds something other than a hash file.
void guardinputs(const Options& opts);

}  // namespace tabulon
