// Messages of tabulon-util, in the GNU form "tabulon-util: FILE: what is wrong".
#pragma once

#include <string>

constexpr const char PROGRAMNAME[] = "tabulon-util";

// Prints "tabulon-util: SUBJECT: what" on standard error.
void report(const std::string& subject, const std::string& what);
// Prints a usage error of `cmd` with a hint to its --help; returns EXIT_TROUBLE.
int usageerror(const std::string& cmd, const std::string& what);
// Flushes standard output; reports a failed write and returns false.
bool finishoutput();
