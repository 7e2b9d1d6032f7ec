// One subcommand of tabulon-util. Each lives in a file of its own under commands/
// and defines `const command command_NAME`; the build lists those files, so adding
// a subcommand is adding its file.
#pragma once

namespace tabulon {

// Exit statuses: success, findings (words not accepted), trouble (usage, a file
// that cannot be read or is not a sound hash file).
constexpr int EXIT_GOOD = 0;
constexpr int EXIT_FINDINGS = 1;
constexpr int EXIT_TROUBLE = 2;

struct Command {
    const char* name;
    const char* summary;  // one line for the program's --help
    // Runs the command; argv[0] is the command's name. Returns the exit status.
    int (*run)(int argc, char** argv);
};

}  // namespace tabulon
