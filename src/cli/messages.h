// Messages of tabulon-util, in the GNU form "tabulon-util: FILE: what is wrong".
#pragma once

#include <cstdio>
#include <functional>
#include <string>

namespace tabulon {

constexpr const char PROGRAMNAME[] = "tabulon-util";

// `text` as it is to go to `stream`: on a terminal, the control bytes in it
// (0x00 to 0x1F but line feed and tab, and 0x7F) shown as octal escapes (\033),
// so that input quoted back runs no escape sequence; elsewhere as it is, byte
// for byte.
std::string forstream(std::FILE* stream, const std::string& text);
// Writes `text` on standard output, as forstream() gives it.
void writeout(const std::string& text);
// Prints "tabulon-util: SUBJECT: what" on standard error.
void report(const std::string& subject, const std::string& what);
// Prints a usage error of `cmd` with a hint to its --help; returns EXIT_TROUBLE.
int usageerror(const std::string& cmd, const std::string& what);
// The same with the whole `usage` of `cmd` instead of the hint.
int usageerror(const std::string& cmd, const std::string& what, const char* usage);
// For a command of one required operand and one optional one: the usage error of
// `cmd` when `operands` is neither 1 nor 2 (`missing` says what the first one is),
// otherwise -1.
int oneortwooperands(const std::string& cmd, int operands, const std::string& missing);
// Flushes standard output; reports a failed write and returns false.
bool finishoutput();
// Runs `run` and gives its exit status; an exception it lets out ends it as
// EXIT_TROUBLE: a FatalEnd (its message printed already) as it is, any other with
// "tabulon-util: SUBJECT: what" ("tabulon-util: what" when `subject` is empty).
int runguarded(const std::string& subject, const std::function<int()>& run);

}  // namespace tabulon
