// Start state of every module, for a process that runs the compiler more than once.
#include "lang/langtable.h"
#include "parsealloc.h"
#include "tabulon.h"

void resetstate() {
    resetdriver();
    resetparser();   // first: it releases the values still on its stacks
    resetlexer();
    resetstatements();
    resetaffixtables();
    setparseallocfailure(-1);
    resetentries();
    resetpool();
    resetcombineout();
    hashheader = LangTable();
}
