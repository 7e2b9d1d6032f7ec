// lint: what is probably a mistake in an affix file and a dictionary.
#include <cstdio>

#include "cli/arguments.h"
#include "cli/command.h"
#include "cli/inputfile.h"
#include "cli/messages.h"
#include "cli/progress.h"
#include "lint/affixsource.h"
#include "lint/lintaffix.h"
#include "lint/lintdict.h"
#include "lint/lintpair.h"

namespace tabulon {

namespace {

// --help: the usage and every check with what it looks for.
std::string usagetext() {
    std::string text =
        "Usage: tabulon-util lint [--json] [--disable NAME]... AFFIXFILE [DICTIONARY]\n"
        "\n"
        "Report what is probably a mistake in AFFIXFILE and in DICTIONARY (\"-\" for\n"
        "standard input), one finding per line as FILE:LINE:COLUMN: warning: TEXT [NAME].\n"
        "Every check runs to the end of both files. Exit status: 0 nothing found, 1\n"
        "something found, 2 a file that cannot be read or a usage error.\n"
        "\n"
        "  --disable NAME  leave out the check NAME (repeatable)\n"
        "  --json          print the findings as JSON (see tabulon-util(1))\n"
        "  --help          show this text\n"
        "\n"
        "Checks:\n";
    // The list comes from lintchecks(), so a check added there shows up in the help without a
    // change here.
    for (const LintCheck& c : lintchecks()) {
        // A line has room for 159 characters and the NUL. With a name of up to 20 characters, the
        // indent, the space and the newline leave 135 for the description; a longer one is cut and
        // loses its newline.
        char line[160];
        std::snprintf(line, sizeof line, "  %-20s %s\n", c.name, c.what);
        text += line;
    }
    return text;
}

// The contents of `path` ("-": standard input); false when it cannot be read (reported).
bool readall(const std::string& path, std::string* out) {
    std::string err;
    if (readtextfile(path, out, &err))
        return true;
    report(path, err);
    return false;
}

// The command: reads both files, runs every check, prints the findings.
int runlint(int argc, char** argv) {
    std::set<std::string> disabled;
    bool json = false;
    int rest = 0;
    std::string usage = usagetext();
    int status = readoptions(
        argc, argv, usage.c_str(), {{"disable", 0, true}, {"json", 0, false}},
        [&](int key, const char* name) {
            // Long options only: keys 256 + their place in the list.
            if (key == 256 + 1) {
                json = true;
                return std::string();
            }
            // A misspelled name is refused while the options are read, before either file is
            // opened.
            if (!islintcheck(name))
                return "no check is named '" + std::string(name) + "'";
            disabled.insert(name);
            return std::string();
        },
        &rest);
    if (status >= 0)
        return status;
    int operands = argc - rest;
    if (int bad = oneortwooperands(argv[0], operands, "an affix file"); bad >= 0)
        return bad;
    // Index 0 is the affix file and index 1 the dictionary, the same numbers that the lint calls
    // below pass on. Without a second operand there is no entry 1, and standard input is not read
    // in its place.
    std::vector<std::string> names(argv + rest, argv + argc);
    std::vector<std::string> contents(names.size());
    for (std::size_t k = 0; k < names.size(); k++) {
        // Standard input is the dictionary's.
        if ((k == 0 && names[k] == "-") || !readall(names[k], &contents[k])) {
            // For "-" the condition above stops before readall(), so nothing has been reported
            // yet; a file that failed to read has its message already.
            if (k == 0 && names[k] == "-")
                report(names[k], "the affix file must be a file");
            return EXIT_TROUBLE;
        }
    }
    // Compiled once, then used for the checks of both files. The outcome is not tested here, so
    // the run goes on to the checks either way.
    CompiledAffix compiled = compilewithmessages(names[0], contents[0]);
    LintLog log(disabled);
    lintaffixfile(0, names[0], contents[0], compiled, &log);
    if (names.size() > 1) {
        ProgressLine line("lint: dictionary lines");
        lintdictionary(1, contents[1], compiled, &log, line.callback());
        // The progress line is taken off before the findings are printed.
        line.clear();
        lintpair(0, contents[0], contents[1], &log);
    }
    // Findings gather in the log and are printed together, after the last check has run.
    std::string text = json ? log.json(names) : log.text(names);
    writeout(text);
    if (!finishoutput())
        return EXIT_TROUBLE;
    // Findings give 1 only once the output is written; a failed write has already returned 2, so
    // trouble outranks findings.
    return log.count() > 0 ? EXIT_FINDINGS : EXIT_GOOD;
}

}  // namespace

extern const Command command_lint = {"lint", "report what is probably a mistake in an affix file and a dictionary",
                                     runlint};

}  // namespace tabulon
