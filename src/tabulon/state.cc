// Start state of every module, for a process that runs the compiler more than once.
#include "parsealloc.h"
#include "tabulon.h"

void resetstate() {
    resetdriver();
    resetichar();
    resetlexer();
    resetstatements();
    setparseallocfailure(-1);
    resetpool();
}
