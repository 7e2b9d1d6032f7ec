// An affix file compiled into a language, by tabulon's own affix file compiler.
#pragma once

#include <string>

#include "affix/affixfile.h"
#include "base/diag.h"
#include "spell/language.h"

namespace tabulon {

// Compiles the affix file at `path`, the compiler's messages going to `diag` (by
// default to standard error, as tabulon prints them); false with *err set when
// the file cannot be read, the compiler gave up or memory ran out. `faults` is
// the compiler's allocation fault knob, for tests.
bool compileaffix(const std::string& path, Language* out, std::string* err, Diagnostics* diag = nullptr,
                  FaultKnob faults = {});
// The same of an affix file read already into `text`, named `name`.
bool compileaffix(const std::string& name, const std::string& text, Language* out, std::string* err,
                  Diagnostics* diag = nullptr, FaultKnob faults = {});
// The same, the compiler's own tables kept as they are.
bool compileaffixdata(const std::string& path, AffixData* out, std::string* err, Diagnostics* diag = nullptr,
                      FaultKnob faults = {});
// The same of an affix file read already into `text`, named `name`.
bool compileaffixdata(const std::string& name, const std::string& text, AffixData* out, std::string* err,
                      Diagnostics* diag = nullptr, FaultKnob faults = {});
// Reads the text file at `path` ("-": standard input) once, whole, within the
// limits of base/input.h; false with *err set when it cannot be read.
bool readtextfile(const std::string& path, std::string* text, std::string* err);
// The language of the compiler's tables.
Language languageof(const AffixData& data);

}  // namespace tabulon
