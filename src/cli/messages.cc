/*
 * Carries the program's messages to standard error and checks that its output got out. Most
 * messages pass through report, which first flushes standard output and runs the beforemessage
 * hook, then writes one line. The usage helpers build on it and return a status the caller can
 * pass on. runguarded turns exceptions into that same kind of status.
 */
#include "cli/messages.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <new>

#include "base/diag.h"
#include "cli/command.h"

namespace tabulon {

std::string forstream(std::FILE* stream, const std::string& text) {
    if (!isatty(fileno(stream)))
        return text;
    std::string out;
    for (char c : text) {
        // Unsigned, because where char is signed the bytes from 0x80 up would be negative, pass as
        // below 0x20 and break UTF-8 text.
        auto b = static_cast<unsigned char>(c);
        if ((b < 0x20 && b != '\n' && b != '\t') || b == 0x7F) {
            char octal[8];
            // Byte 0x1B becomes \033: a backslash, three digits and the final NUL, five of the
            // eight bytes.
            std::snprintf(octal, sizeof octal, "\\%03o", b);
            out += octal;
        } else {
            out += c;
        }
    }
    return out;
}

void writeout(const std::string& text) {
    std::string shown = forstream(stdout, text);
    std::fwrite(shown.data(), 1, shown.size(), stdout);
}

void report(const std::string& subject, const std::string& what) {
    // Flushed first so that earlier output comes before the message when both streams go to the
    // same place.
    std::fflush(stdout);
    beforemessage();
    std::string line = std::string(PROGRAMNAME) + ": " + subject + ": " + what;
    line = forstream(stderr, line) + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
}

int usageerror(const std::string& cmd, const std::string& what) {
    report(cmd, what);
    std::fprintf(stderr, "Try '%s %s --help'.\n", PROGRAMNAME, cmd.c_str());
    return EXIT_TROUBLE;
}

int usageerror(const std::string& cmd, const std::string& what, const char* usage) {
    report(cmd, what);
    std::fputs(usage, stderr);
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
    // ferror also catches a write that failed before this flush, which may itself succeed.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        report("standard output", std::strerror(errno));
        return false;
    }
    return true;
}

namespace {

int trouble(const std::string& subject, const char* what) {
    if (subject.empty()) {
        std::fflush(stdout);
        beforemessage();
        std::fprintf(stderr, "%s: %s\n", PROGRAMNAME, what);
    } else {
        report(subject, what);
    }
    return EXIT_TROUBLE;
}

}  // namespace

int runguarded(const std::string& subject, const std::function<int()>& run) {
    try {
        return run();
    } catch (const FatalEnd&) {
        std::fflush(stdout);
        return EXIT_TROUBLE;
    } catch (const std::bad_alloc&) {
        return trouble(subject, "out of memory");
    } catch (const std::exception& e) {
        return trouble(subject, e.what());
    } catch (...) {
        return trouble(subject, "an unexpected failure");
    }
}

}  // namespace tabulon
