// Allocation for parser values, rule tables and string types.
#include "parsealloc.h"

#include <cstdlib>

#include "parse.h"
#include "tabulon.h"

namespace {
int failcountdown = -1;

// True when the injected failure is due now.
bool injectedfailure() {
    if (failcountdown < 0)
        return false;
    return failcountdown-- == 0;
}

void* checked(void* p) {
    if (p == nullptr) {
        yyerror("Out of memory");
        fatalexit(1);
    }
    return p;
}
}  // namespace

void setparseallocfailure(int countdown) {
    failcountdown = countdown;
}

void* parsemalloc(std::size_t size) {
    return checked(injectedfailure() ? nullptr : std::malloc(size));
}

void* parserealloc(void* ptr, std::size_t size) {
    return checked(injectedfailure() ? nullptr : std::realloc(ptr, size));
}
