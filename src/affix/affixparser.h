// The parse driver over the generated LALR(1) tables, and the context that the
// grammar's actions work on.
#pragma once

#include <vector>

#include "affix/affixfile.h"
#include "affix/affixlexer.h"
#include "affix/affixtables.h"
#include "affix/statements.h"
#include "base/alloc.h"
#include "base/diag.h"

namespace tabulon {

// Everything the actions need while one affix file is read: where its definitions
// go, the lexer (for messages with the line), the allocator of parser values, and
// the definitions not yet complete.
struct AffixParser {
    AffixParser(AffixData* out, Diagnostics* diag);
    AffixParser(const AffixParser&) = delete;
    AffixParser& operator=(const AffixParser&) = delete;

    LangTable& lang() { return out->lang; }
    void yyerror(const char* msg) { lexer.yyerror(msg); }

    AffixData* out;
    // Out of memory is reported through yyerror and ends the run.
    Allocator alloc;
    AffixLexer lexer;
    // The rules of the flag definition being read, and those of the section so far.
    using Rules = std::vector<AffixRule, ContainerAllocator<AffixRule>>;
    Rules flagrules{ContainerAllocator<AffixRule>(&alloc)};
    Rules section{ContainerAllocator<AffixRule>(&alloc)};
    // A string type whose suffixes are read and whose name is not yet.
    StringType pendingtype;
};

// yyparse: parses the lexer's whole input with yacc's classic error recovery (after
// an error the parser resumes at the start of a flag definition). 0 when the file
// was read to its end, 1 when a syntax error could not be recovered from or the
// stack overflowed (reported).
int yyparse(AffixParser* p);

}  // namespace tabulon
