// lint's checks of an affix file: what the compiler says about it, and what is
// probably a mistake although the compiler takes it.
#pragma once

#include <string>

#include "lint/lintcompiler.h"
#include "lint/lintreport.h"

namespace tabulon {

// Checks the affix file `path` (file number `file` of the log), whose contents
// are `bytes` and which `compiled` holds compiled.
void lintaffixfile(std::size_t file, const std::string& path, const std::string& bytes, const CompiledAffix& compiled,
                   LintLog* log);

}  // namespace tabulon
