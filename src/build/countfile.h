// The count file: the number of entries the dictionary needs, which sizes the hash
// table. It is recounted only when the dictionary is newer than the count file.
#pragma once

#include <cstdint>

#include "build/options.h"
#include "lang/langtable.h"

// countfilecheck: the table size from the dictionary's count file, recounted first when stale.
// Ends the run when there is no dictionary, no readable count file or no count
// above 0 in it.
int32_t countfilecheck(const Options& opts, const LangTable& lang);
// newcount: counts the entries the dictionary needs and writes the count file.
// Every line counts, and once more each run of lines of one word that has two
// lines or starts in mixed case. True when the file went to the short name.
bool newcount(const Options& opts, const LangTable& lang);
