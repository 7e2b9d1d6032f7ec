// Start state of every module, for a process that runs the compiler more than once.
#include "parsealloc.h"
#include "tabulon.h"

void resetstate() {
    resetdriver();
    resetichar();
    // The parser first: it releases the lookahead that the lexer's yylval holds.
    resetparser();
    resetlexer();
    resetstatements();
    resetaffixtables();
    setparseallocfailure(-1);
    resetpool();
}
