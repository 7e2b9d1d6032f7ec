// tabulon-util: the companion program. Finds the subcommand named by the first
// argument and hands it the rest.
#include <cstdio>
#include <cstring>
#include <string>

#include "cli/command.h"
#include "cli/messages.h"
#include "version.h"

namespace tabulon {

// The build lists every file of commands/ as TABULON_COMMAND(NAME).
#define TABULON_COMMAND(name) extern const Command command_##name;
#include "commandlist.inc"
#undef TABULON_COMMAND

namespace {

// The list is included a second time, now with the macro giving addresses instead of declarations.
// Its order is the order in which help shows the commands.
const Command* const commands[] = {
#define TABULON_COMMAND(name) &command_##name,
#include "commandlist.inc"
#undef TABULON_COMMAND
};

int help() {
    std::printf(
        "Usage: %s COMMAND [OPTIONS] ARGS\n"
        "\n"
        "Look inside a tabulon hash file, check words against it, expand roots into their forms,\n"
        "make a dictionary from a word list, lint the inputs, import a Hunspell dictionary.\n"
        "\n"
        "Commands:\n",
        PROGRAMNAME);
    for (const Command* c : commands)
        std::printf("  %-16s %s\n", c->name, c->summary);
    std::printf(
        "\n"
        "'%s COMMAND --help' describes a command. Exit status: 0 success, 1 findings (words\n"
        "not accepted or not made, lint warnings), 2 a usage error or a file that cannot be\n"
        "read or is not a sound hash file.\n",
        PROGRAMNAME);
    // The printf results are not looked at one by one; a failed write shows up here and changes
    // the status.
    return finishoutput() ? EXIT_GOOD : EXIT_TROUBLE;
}

}  // namespace

// Looks only at the first argument to choose between help, version and a command, and returns the
// status of whatever ran.
int utilmain(int argc, char** argv) {
    if (argc < 2) {
        report("usage", "a command is needed");
        std::fprintf(stderr, "Try '%s --help'.\n", PROGRAMNAME);
        return EXIT_TROUBLE;
    }
    std::string name = argv[1];
    // Tested on the first argument alone, so "suggest --help" goes on to the command and shows its
    // own text.
    if (name == "--help" || name == "-h")
        return help();
    if (name == "--version" || name == "-V") {
        std::printf("%s %s\n", PROGRAMNAME, TABULON_VERSION);
        return finishoutput() ? EXIT_GOOD : EXIT_TROUBLE;
    }
    for (const Command* c : commands) {
        // Shifted by one, so the command sees its own name as argv[0], which it can use in usage
        // errors. "tabulon-util suggest FILE WORD" has argc 4 and the command gets 3.
        if (name == c->name)
            return c->run(argc - 1, argv + 1);
    }
    report(name, "no such command");
    std::fprintf(stderr, "Try '%s --help'.\n", PROGRAMNAME);
    return EXIT_TROUBLE;
}

}  // namespace tabulon

int main(int argc, char** argv) {
    return tabulon::utilmain(argc, argv);
}
