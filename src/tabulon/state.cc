// Start state of every module, for a process that runs the compiler more than once.
#include "tabulon.h"

void resetstate() {
    resetdriver();
    resetichar();
    resetlexer();
    resetpool();
}
