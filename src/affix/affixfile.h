// The affix file compiler as one call: affix file -> language table, string types
// and rule tables.
#pragma once

#include <string>
#include <vector>

#include "affix/affixtables.h"
#include "affix/statements.h"
#include "base/alloc.h"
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

// How compiling an affix file ended. Every end but `compiled` has been reported:
// an affix file that cannot be opened on standard error, the rest through the
// Diagnostics ("Out of memory" for `outofmemory`).
enum class AffixStatus { compiled, failed, outofmemory };

// Compiles the affix file `path` into `out`, which starts fresh, its messages going
// to `diag`. `failed` when the file cannot be opened or the parser could not recover
// from a syntax error. `faults` is the parser's allocation fault knob, for tests.
AffixStatus compileaffixfile(const std::string& path, AffixData* out, Diagnostics* diag, FaultKnob faults = {});
// The same for an affix file already read into `text`, named `name` in messages.
AffixStatus compileaffixtext(const std::string& name, const std::string& text, AffixData* out, Diagnostics* diag,
                             FaultKnob faults = {});

// The total affix length, which the hash file writer warns about above
// MAXAFFIXLEN: the largest difference between the add and strip lengths of a
// suffix rule, plus that of a prefix rule, plus 1.
int totalaffixlength(const AffixData& affix);

}  // namespace tabulon
