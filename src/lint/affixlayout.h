// Where the flag definitions and rule lines of an affix file stand, read from the
// compiler's tokens: each rule with its record as the compiler's actions build
// it, and the characters it names, for messages that point at them.
#pragma once

#include <string>
#include <vector>

#include "lint/lintcompiler.h"

namespace tabulon {

struct FlagDefinition {
    bool prefix;     // in the prefixes section
    int flag;        // the letter's byte value
    std::size_t at;  // offset of "flag"
};

// A character that a rule names: one a condition accepts (a complemented set
// names none), or one of its strip or add string.
struct NamedChar {
    ichar code;
    std::size_t at;  // offset of the token that names it
};

struct RuleLine {
    bool prefix;
    std::size_t definition;  // its flag definition, in affixlayout::flags
    std::size_t at;          // offset of its first token
    std::size_t stripat;     // offset of its strip string (when it has one)
    StoredRule rule;
    std::vector<NamedChar> named;
};

struct AffixLayout {
    std::vector<FlagDefinition> flags;
    std::vector<RuleLine> rules;
};

// The definitions and rule lines of the sections, as far as they have the form
// the grammar gives them; what does not is passed over up to the next "flag" or
// section keyword (the compiler's messages tell about it).
AffixLayout layoutof(AffixReader* reader, const std::vector<AffixToken>& tokens);

}  // namespace tabulon
