/*
 * Turns an argument vector into calls of a handler or into a list of operands. readoptions builds
 * getopt_long's tables from the OptionDef list and passes options to `take` in the order met;
 * readoperands walks argv by itself. Either one answers -1 to let the command go on, or an exit
 * status once the help or an error has been told.
 */
#include "cli/arguments.h"

#include <getopt.h>

#include <cstdio>

#include "cli/command.h"
#include "cli/messages.h"

namespace tabulon {

namespace {
// Must differ from -1, getopt_long's end mark, and from the letters and index keys.
constexpr int HELPKEY = -2;
}

int readoptions(int argc, char** argv, const char* usage, const std::vector<OptionDef>& defs,
                const std::function<std::string(int key, const char* value)>& take, int* rest) {
    std::string cmd = argv[0];
    std::vector<option> longopts;
    // Options may stand among the operands; "--" ends them, for words that start
    // with "-".
    std::string shortopts = ":";
    for (std::size_t i = 0; i < defs.size(); i++) {
        // Index keys start above any byte value: the fifth option without a letter gets 4 + 256 =
        // 260, which no letter can equal.
        int key = defs[i].shortname != 0 ? defs[i].shortname : static_cast<int>(i) + 256;
        longopts.push_back({defs[i].name, defs[i].takesvalue ? required_argument : no_argument, nullptr, key});
        if (defs[i].shortname != 0) {
            shortopts += static_cast<char>(defs[i].shortname);
            if (defs[i].takesvalue)
                shortopts += ':';
        }
    }
    longopts.push_back({"help", no_argument, nullptr, HELPKEY});
    longopts.push_back({nullptr, 0, nullptr, 0});
    opterr = 0;
    optind = 0;  // full reinitialisation of getopt for this argument vector
    for (;;) {
        int longindex = -1;
        int c = getopt_long(argc, argv, shortopts.c_str(), longopts.data(), &longindex);
        if (c == -1)
            break;
        if (c == HELPKEY) {
            std::fputs(usage, stdout);
            return finishoutput() ? EXIT_GOOD : EXIT_TROUBLE;
        }
        // For a long option optind already stands past it, so this is the option as typed; a
        // letter inside a cluster is named through optopt instead.
        std::string bad = argv[optind - 1];
        bool shortoption = optopt > 0 && optopt < 256;
        if (c == '?' && shortoption)
            return usageerror(cmd, std::string("invalid option -- '") + static_cast<char>(optopt) + "'");
        if (c == '?')
            return usageerror(cmd, "unrecognized option '" + bad + "'");
        // getopt_long tells a missing value apart from an unknown option because shortopts starts
        // with ':'.
        if (c == ':')
            return usageerror(cmd, "option '" + (shortoption ? std::string("-") + static_cast<char>(optopt) : bad) +
                                       "' requires a value");
        std::string problem = take(c, optarg);
        if (!problem.empty())
            return usageerror(cmd, problem);
    }
    *rest = optind;
    return -1;
}

int readoperands(int argc, char** argv, const char* usage, std::vector<std::string>* operands) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            std::fputs(usage, stdout);
            return finishoutput() ? EXIT_GOOD : EXIT_TROUBLE;
        }
        // A lone "-" passes as an operand.
        if (a.size() > 1 && a[0] == '-' && a != "--")
            return usageerror(argv[0], "unknown option " + a, usage);
        if (a != "--")
            operands->push_back(a);
    }
    return -1;
}

}  // namespace tabulon
