// Option parsing of one subcommand through getopt_long, with --help built in.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace tabulon {

struct OptionDef {
    const char* name;  // long name
    int shortname;     // a letter, or 0 for a long option only
    bool takesvalue;
};

// Reads the options of `argv` (argv[0] the command's name); calls `take` with the
// option's short letter (or its index + 256 when it has none) and its value, which
// answers an error text or "". Prints `usage` for --help. Returns -1 when the
// command goes on (*rest = the first operand's index), else the exit status.
int readoptions(int argc, char** argv, const char* usage, const std::vector<OptionDef>& defs,
                const std::function<std::string(int key, const char* value)>& take, int* rest);

// The operands of a command that takes no option but --help (or -h). Options and
// "--" may stand anywhere; "--" is dropped. Prints `usage` for --help; any other
// option is a usage error, told with the whole `usage` on standard error. Returns
// -1 when the command goes on, else the exit status.
int readoperands(int argc, char** argv, const char* usage, std::vector<std::string>* operands);

}  // namespace tabulon
