// Maps the Hunspell flags that the imported lines use to tabulon's flag bytes.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "import/flags.h"

namespace tabulon::hunspell {

// The flag bytes a dictionary line can carry: 1 to 127, without the flag marker, the line end,
// the carriage return, the tab and the blank; letters and digits first.
std::vector<unsigned char> flagbytes(unsigned char marker);

// Gives each used flag a byte: its own when it is one of the free bytes, else the next free one.
// False when there are more flags than bytes.
bool mapflags(const std::vector<Flag>& used, FlagMode mode, unsigned char marker, std::map<Flag, unsigned char>& out);

// Flags that take one byte together, with how many dictionary entries and lines carry them.
struct FlagGroup {
    std::vector<Flag> flags;
    long entries = 0;
    long lines = 0;
};

// The groups to flatten so that the others fit in room bytes: as few as that takes, those on the
// fewest entries first, then on the fewest lines, then the one with the lowest flag.
std::vector<size_t> chooseflatten(const std::vector<FlagGroup>& groups, size_t room);

// The flag byte as the report shows it.
std::string bytename(unsigned char b);

}  // namespace tabulon::hunspell
