#include "affix/affixfile.h"

#include <algorithm>
#include <cstdlib>
#include <new>

#include "affix/affixparser.h"

namespace tabulon {

namespace {

// Parses what the parser's lexer was opened on.
bool compileopened(AffixParser& parser) {
    try {
        return yyparse(&parser) == 0;
    } catch (const std::bad_alloc&) {
        // The tables the parser grows ran out of memory: the same end as a value.
        parser.yyerror("Out of memory");
        fatalend(1);
    }
}

}  // namespace

bool compileaffixfile(const std::string& path, AffixData* out, Diagnostics* diag) {
    AffixParser parser(out, diag);
    return parser.lexer.yyopen(path) && compileopened(parser);
}

bool compileaffixtext(const std::string& name, const std::string& text, AffixData* out, Diagnostics* diag) {
    AffixParser parser(out, diag);
    return parser.lexer.yyopentext(name, text) && compileopened(parser);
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
