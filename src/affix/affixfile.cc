#include "affix/affixfile.h"

#include <algorithm>
#include <cstdlib>
#include <new>

#include "affix/affixparser.h"

namespace tabulon {

namespace {

// Parses what the parser's lexer was opened on. Running out of memory inside an
// action unwinds the parse as a FatalEnd, so that what the parse holds is
// released; it ends here, as a status.
AffixStatus compileopened(AffixParser& parser) {
    try {
        return yyparse(&parser) == 0 ? AffixStatus::compiled : AffixStatus::failed;
    } catch (const FatalEnd&) {
        return AffixStatus::outofmemory;
    } catch (const std::bad_alloc&) {
        // The tables the parser grows ran out of memory: the same end as a value.
        parser.yyerror("Out of memory");
        return AffixStatus::outofmemory;
    }
}

}  // namespace

AffixStatus compileaffixfile(const std::string& path, AffixData* out, Diagnostics* diag, FaultKnob faults) {
    AffixParser parser(out, diag);
    parser.alloc.faults = faults;
    if (!parser.lexer.yyopen(path))
        return AffixStatus::failed;
    return compileopened(parser);
}

AffixStatus compileaffixtext(const std::string& name, const std::string& text, AffixData* out, Diagnostics* diag,
                             FaultKnob faults) {
    AffixParser parser(out, diag);
    parser.alloc.faults = faults;
    if (!parser.lexer.yyopentext(name, text))
        return AffixStatus::failed;
    return compileopened(parser);
}

// A suffix rule stripping 1 and adding 3 counts 2, a prefix rule adding 2 counts 2: total 5. An
// empty table counts 0.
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
