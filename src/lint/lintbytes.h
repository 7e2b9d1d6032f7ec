// Checks of a file's bytes, whatever the file: a byte order mark at its start,
// carriage returns.
#pragma once

#include <string>

#include "base/byteorder.h"
#include "lint/lintreport.h"

namespace tabulon {

// Reports them for file number `file`; `effect` says what tabulon makes of a
// carriage return in this kind of file.
void lintbytes(std::size_t file, const std::string& bytes, const LineMap& lines, const std::string& effect,
               LintLog* log);

}  // namespace tabulon
