/*
 * Writes messages to standard error, flushing standard output first so that the two keep their
 * order on one terminal. A command calls finishoutput last, since buffered output may fail only
 * when flushed.
 */
#include "diag.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "command.h"

void report(const std::string& subject, const std::string& what) {
    std::fflush(stdout);
    std::fprintf(stderr, "%s: %s: %s\n", PROGRAMNAME, subject.c_str(), what.c_str());
}

int usageerror(const std::string& cmd, const std::string& what) {
    report(cmd, what);
    std::fprintf(stderr, "Try '%s %s --help'.\n", PROGRAMNAME, cmd.c_str());
    return EXIT_TROUBLE;
}

bool finishoutput() {
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        report("standard output", std::strerror(errno));
        return false;
    }
    return true;
}
