// Maps the Hunspell flags that the imported lines use to tabulon's flag bytes.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "flags.h"

namespace tabulonimport {

// The flag bytes a dictionary line can carry: 1 to 127, without the flag marker, the line end,
// the carriage return, the tab and the blank; letters and digits first.
std::vector<unsigned char> flagbytes(unsigned char marker);

// Gives each used flag a byte: its own when it is one of the free bytes, else the next free one.
// False when there are more flags than bytes.
bool mapflags(const std::vector<Flag>& used, FlagMode mode, unsigned char marker, std::map<Flag, unsigned char>& out);

// The flag byte as the report shows it.
std::string bytename(unsigned char b);

}  // namespace tabulonimport
