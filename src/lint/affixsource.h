// An affix file compiled into a language, by tabulon's own affix file compiler.
#pragma once

#include <string>

#include "affix/affixfile.h"
#include "base/diag.h"
#include "spell/language.h"

namespace tabulon {

// Compiles the affix file at `path`, the compiler's messages going to `diag` (by
// default to standard error, as tabulon prints them); false with *err set when
// the file cannot be opened, the compiler gave up or memory ran out. `faults` is
// the compiler's allocation fault knob, for tests.
bool compileaffix(const std::string& path, Language* out, std::string* err, Diagnostics* diag = nullptr,
                  FaultKnob faults = {});
// The same, the compiler's own tables kept as they are.
bool compileaffixdata(const std::string& path, AffixData* out, std::string* err, Diagnostics* diag = nullptr,
                      FaultKnob faults = {});
// The language of the compiler's tables.
Language languageof(const AffixData& data);

}  // namespace tabulon
