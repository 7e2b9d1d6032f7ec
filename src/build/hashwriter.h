// The hash file writer. The file is built in a temporary file beside its name and
// renamed onto it only when every byte is written, so a failed run never leaves a
// truncated hash file behind nor destroys the one that was there.
#pragma once

#include <string>

#include "affix/affixfile.h"
#include "build/wordtable.h"

// writehashfile: writes the compacted `table` and everything of `affix` as hash file `path`.
// The header, the string area (affix strings, string types, word spellings), the
// entry table with links as slot numbers, the suffix and the prefix rules. Warns
// when the rules may exceed the total affix length; ends the run when the file
// cannot be written.
void writehashfile(const std::string& path, const AffixData& affix, const WordTable& table);
