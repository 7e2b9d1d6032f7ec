#include "affix/affixfile.h"

#include <algorithm>
#include <cstdlib>
#include <new>

#include "affix/affixparser.h"

namespace tabulon {

bool compileaffixfile(const std::string& path, AffixData* out, Diagnostics* diag) {
    AffixParser parser(out, diag);
    if (!parser.lexer.yyopen(path))
        return false;
    try {
        return yyparse(&parser) == 0;
    } catch (const std::bad_alloc&) {
        // The tables the parser grows ran out of memory: the same end as a value.
        parser.yyerror("Out of memory");
        fatalend(1);
    }
}

int totalaffixlength(const AffixData& affix) {
    auto largest = [](const std::vector<AffixRule>& rules) {
        int most = 0;
        for (const AffixRule& r : rules)
            most = std::max(most, std::abs(r.addlen - r.striplen));
        return most;
    };
    return largest(affix.suffixes) + largest(affix.prefixes) + 1;
}

}  // namespace tabulon
