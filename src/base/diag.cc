/*
 * Writes printf-style text to standard error, first calling the one hook that the whole process
 * shares; fatal then throws instead of returning. The progress counter goes around the hook.
 */
#include "base/diag.h"

#include <cstdarg>
#include <cstdio>

namespace tabulon {

void fatalend(int status) {
    throw FatalEnd{status};
}

namespace {

BeforeMessage hook = nullptr;

}  // namespace

BeforeMessage setbeforemessage(BeforeMessage next) {
    // The replaced hook goes back to the caller, who can put it in place again when done.
    BeforeMessage was = hook;
    hook = next;
    return was;
}

void beforemessage() {
    if (hook != nullptr)
        hook();
}

void message(const char* format, ...) {
    beforemessage();
    va_list args;
    va_start(args, format);
    std::vfprintf(stderr, format, args);
    va_end(args);
}

void fatal(const char* format, ...) {
    beforemessage();
    va_list args;
    va_start(args, format);
    std::vfprintf(stderr, format, args);
    va_end(args);
    fatalend(1);
}

void showprogress(int32_t count) {
    // The number has no line end, so it is flushed to show at once.
    std::fprintf(stderr, "%d ", count);
    std::fflush(stderr);
}

void Diagnostics::report(const std::string& file, int line, const char* text) {
    // Whatever was written to standard output before stays before the message.
    std::fflush(stdout);
    beforemessage();
    std::fprintf(stderr, "%s line %d: %s\n", file.c_str(), line, text);
    std::fflush(stderr);
}

}  // namespace tabulon
