// The header statements of an affix file that compile into a given language
// table: the options, then the character statements in the order of the sort
// ranks they hand out, then the string types with their alternate spellings.
#pragma once

#include <string>

#include "spell/language.h"

namespace tabulon {

std::string headerstatements(const Language& l);

}  // namespace tabulon
