// Reads a Hunspell affix file into AffixData.
#pragma once

#include <string_view>

#include "import/affixdata.h"

namespace tabulon::hunspell {

// Reads the text of a Hunspell .aff file; lines it cannot read go to data.problems. False when
// the file's encoding (SET) or flag type (FLAG) is not one the import knows.
bool readaffixfile(std::string_view text, AffixData& data, std::string& error);

}  // namespace tabulon::hunspell
