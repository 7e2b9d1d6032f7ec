#include "cli/messages.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "cli/command.h"

namespace tabulon {

void report(const std::string& subject, const std::string& what) {
    std::fflush(stdout);
    std::fprintf(stderr, "%s: %s: %s\n", PROGRAMNAME, subject.c_str(), what.c_str());
}

int usageerror(const std::string& cmd, const std::string& what) {
    report(cmd, what);
    std::fprintf(stderr, "Try '%s %s --help'.\n", PROGRAMNAME, cmd.c_str());
    return EXIT_TROUBLE;
}

int oneortwooperands(const std::string& cmd, int operands, const std::string& missing) {
    if (operands < 1)
        return usageerror(cmd, missing + " is needed");
    if (operands > 2)
        return usageerror(cmd, "too many operands");
    return -1;
}

bool finishoutput() {
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        report("standard output", std::strerror(errno));
        return false;
    }
    return true;
}

}  // namespace tabulon
