// Where compiled dictionaries are looked for by tag, as the XDG base directories
// place data: $XDG_DATA_HOME/tabulon (~/.local/share/tabulon when unset), then
// FOLDER/tabulon for each FOLDER of $XDG_DATA_DIRS (/usr/local/share:/usr/share
// when unset). The dictionary of tag LANG is the first LANG.hash among them.
#pragma once

#include <string>
#include <vector>

namespace tabulon {

// The folders in the order they are searched, the user's first; a relative name
// in the variables counts for nothing, as the XDG rules say.
std::vector<std::string> dictionaryfolders();

}  // namespace tabulon
