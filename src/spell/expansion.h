// The forms of a root: the root itself, each form of each of its flags' rules
// whose conditions hold, then the forms through a prefix and a suffix together.
#pragma once

#include <vector>

#include "spell/affixing.h"

namespace tabulon {

struct Form {
    Codes word;
    const StoredRule* prefix = nullptr;
    const StoredRule* suffix = nullptr;
};

// A root to expand: its spelling in capitals, the spelling its class stands for
// (its own letters when mixed), its class and its flags.
struct Root {
    Codes upper;
    Codes spelled;
    int cls;
    const uint32_t* mask;
};

// Appends to *out the forms of `r` that are not among out[from ..] yet,
// in this order (leaving out forms whose spelling reads back as other codes,
// which no text can hold): the root; for each flag in ascending order its prefix rules, then
// its suffix rules, in table order; then for each cross-product prefix rule and
// each cross-product suffix rule of the root's flags, the form through both.
void expandroot(const LangTable& lang, const RuleIndex& rules, const Root& r, std::size_t from, std::vector<Form>* out);

}  // namespace tabulon
