// A dictionary line cut as the compiler cuts it: the word before the first flag
// marker, and one flag bit per byte after it (a marker right after a flag letter
// is skipped; bytes above 127 set nothing).
#pragma once

#include <cstdint>
#include <string>

#include "config.h"

struct dictline {
    std::string word;
    uint32_t mask[MASKWORDS] = {};
};

dictline parsedictline(const std::string& line, char marker);
