// The count file: the number of entries the dictionary needs, which sizes the hash
// table. It is recounted only when the dictionary is newer than the count file.
#pragma once

#include <cstdint>
#include <string>

#include "compile/options.h"
#include "lang/langtable.h"

namespace tabulon {

// countfilecheck: the table size from the dictionary's count file, recounted first when stale.
// Ends the run when there is no dictionary, no readable count file or no count
// above 0 in it. `countread`, when given, receives the name of the count file the
// size was read from: the one to correct when the size falls short.
int32_t countfilecheck(const Options& opts, const LangTable& lang, std::string* countread = nullptr);
// rewritecount: writes `count` into the count file `path`; 0, or the error that kept it as it was.
int rewritecount(const std::string& path, int32_t count);
// newcount: counts the entries the dictionary needs and writes the count file.
// Every line counts, and once more each run of lines of one word that has two
// lines or starts in mixed case. True when the file went to the short name.
bool newcount(const Options& opts, const LangTable& lang);

}  // namespace tabulon
