// The one way a run ends early.
#include <cstdio>
#include <cstdlib>

#include "tabulon.h"

namespace {
fatalhook_t fatalhook = nullptr;
}

void setfatalhook(fatalhook_t hook) {
    fatalhook = hook;
}

void fatalexit(int status) {
    if (fatalhook != nullptr)
        fatalhook(status);
    std::fflush(stdout);
    std::exit(status);
}
