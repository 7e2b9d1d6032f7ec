// lint's check that an imported affix file and a dictionary belong together: the
// affix file names the digest of the dictionary written with it.
#pragma once

#include <cstddef>
#include <string>

#include "lint/lintreport.h"

namespace tabulon {

// Warns (check "import-pair", at the affix file's comment) when the affix file,
// file number `afffile`, names a dictionary digest that `dictionary` does not have.
// An affix file without the comment is no import's and passes.
void lintpair(std::size_t afffile, const std::string& affix, const std::string& dictionary, LintLog* log);

}  // namespace tabulon
