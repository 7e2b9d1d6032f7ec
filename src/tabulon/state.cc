// Start state of every module, for a process that runs the compiler more than once.
#include "hashheader.h"
#include "parsealloc.h"
#include "tabulon.h"

void resetstate() {
    resetdriver();
    resetparser();   // first: it releases the values still on its stacks
    resetlexer();
    resetstatements();
    resetaffixtables();
    setparseallocfailure(-1);
    resetichar();
    resetentries();
    resetpool();
    resetcombineout();
    // A fresh process starts with a zeroed language table; yyinit sets only the
    // fields that have defaults, so counts such as nstringtypes must start at 0 here.
    hashheader = hashheader_t{};
}
