// Entries of a hash file as a person reads them: the spelling that an entry's
// class stands for, and its flags as dictionary letters.
#pragma once

#include <string>

#include "format/hashreader.h"
#include "spell/casing.h"

namespace tabulon {

// The spelling of the entry at `slot` in the group that starts at `first`: its own
// text when mixed, otherwise the group's spelling in the entry's class.
Codes entryspelling(const HashFile& f, int32_t slot, int32_t first);
// The entry's class (CAP_ANY, ...).
int entryclass(const HashFile& f, int32_t slot);
// The flag letters of an affix mask, in ascending order.
std::string flagletters(const uint32_t* mask);
// A dictionary line: the spelling, and the marker and flags when there are any.
std::string dictionaryline(const std::string& word, char marker, const uint32_t* mask);

}  // namespace tabulon
