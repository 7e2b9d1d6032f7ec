// lint's checks of a dictionary: its lines one by one, the lines of one word
// together, and lines that merging would fold away.
#pragma once

#include <string>

#include "base/progress.h"
#include "lint/lintcompiler.h"
#include "lint/lintreport.h"

namespace tabulon {

// Checks the dictionary (file number `file` of the log) whose contents are
// `bytes`, against the affix file in `compiled`; without a compiled language
// only the checks that need none run. `progress`, when set, hears of the lines
// looked at every few thousand.
void lintdictionary(std::size_t file, const std::string& bytes, const CompiledAffix& compiled, LintLog* log,
                    const Progress& progress = {});

}  // namespace tabulon
