#include "affix/affixfile.h"

#include <algorithm>
#include <cstdlib>
#include <new>

#include "affix/affixparser.h"

namespace tabulon {

AffixStatus compileaffixfile(const std::string& path, AffixData* out, Diagnostics* diag, FaultKnob faults) {
    AffixParser parser(out, diag);
    parser.alloc.faults = faults;
    if (!parser.lexer.yyopen(path))
        return AffixStatus::failed;
    // Running out of memory inside an action unwinds the parse as a FatalEnd, so
    // that what the parse holds is released; it ends here, as a status.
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
