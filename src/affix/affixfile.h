// The affix file compiler as one call: affix file -> language table, string types
// and rule tables.
#pragma once

#include <string>
#include <vector>

#include "affix/affixtables.h"
#include "affix/statements.h"
#include "base/diag.h"
#include "lang/langtable.h"

namespace tabulon {

// What an affix file defines.
struct AffixData {
    LangTable lang;
    std::vector<StringType> stringtypes;
    std::vector<AffixRule> suffixes;  // in sufcmp order
    std::vector<AffixRule> prefixes;  // in precmp order
};

// Compiles the affix file `path` into `out`, which starts fresh, its messages going
// to `diag`. False when the file cannot be opened or the parser could not recover
// from a syntax error (both reported); running out of memory ends the run.
bool compileaffixfile(const std::string& path, AffixData* out, Diagnostics* diag);
// The same for an affix file already read into `text`, named `name` in messages.
bool compileaffixtext(const std::string& name, const std::string& text, AffixData* out, Diagnostics* diag);

// The total affix length, which the hash file writer warns about above
// MAXAFFIXLEN: the largest difference between the add and strip lengths of a
// suffix rule, plus that of a prefix rule, plus 1.
int totalaffixlength(const AffixData& affix);

}  // namespace tabulon
