// The hash file writer: the sections of the file in order, into the place that
// HashTarget gives it.
#pragma once

#include <string>

#include "affix/affixfile.h"
#include "dict/wordentry.h"

namespace tabulon {

// writehashfile: writes the compacted `table` and everything of `affix` as hash file `path`.
// The header, the string area (affix strings, string types, word spellings), the
// entry table with links as slot numbers, the suffix and the prefix rules. Warns
// when the rules may exceed the total affix length; ends the run when the file
// cannot be written, leaving what was there before as it was.
void writehashfile(const std::string& path, const AffixData& affix, const EntryStore& table);

}  // namespace tabulon
