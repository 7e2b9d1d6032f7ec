// An affix file compiled into a language, by tabulon's own affix file compiler.
#pragma once

#include <string>

#include "language.h"

// Compiles the affix file at `path` (the compiler's messages go to standard error
// as tabulon prints them); false with *err set when the file cannot be opened or
// the compiler gave up.
bool compileaffix(const std::string& path, language* out, std::string* err);
