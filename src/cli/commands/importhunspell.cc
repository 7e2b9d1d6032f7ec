// import-hunspell: a Hunspell dictionary (XX.aff and XX.dic) as an affix file and a
// dictionary that tabulon compiles. The work is the import library's.
#include "import/importhunspell.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cli/arguments.h"
#include "cli/command.h"
#include "cli/messages.h"
#include "cli/progress.h"

namespace tabulon {

namespace {

const char usage[] =
    "Usage: tabulon-util import-hunspell [--help] XX.aff XX.dic OUTDIR\n"
    "Converts a Hunspell affix file and dictionary into OUTDIR/XX.aff, a tabulon affix file,\n"
    "and OUTDIR/XX.dict, its dictionary, sorted so that the lines of one word stand together.\n"
    "OUTDIR is made when missing, with the directories above it. The report on standard\n"
    "output names what was carried over, what could not be and what was not used, with\n"
    "counts, and the flag mapping.\n"
    "Then: tabulon OUTDIR/XX.dict OUTDIR/XX.aff OUTDIR/XX.hash\n";

// Writes OUTDIR/XX.aff and OUTDIR/XX.dict and prints the report. Returns 0 on success,
// 1 when lines holding NUL bytes were left out, 2 on a usage error, an unreadable file,
// a language that cannot be carried or more flags than fit.
int importhunspellmain(int argc, char** argv) {
    std::vector<std::string> operands;
    if (int status = readoperands(argc, argv, usage, &operands); status >= 0)
        return status;
    if (operands.size() != 3)
        return usageerror(argv[0], "needs XX.aff XX.dic OUTDIR", usage);
    // Without a standard output the report would be lost, and a file opened now
    // could take its place.
    if (fcntl(STDOUT_FILENO, F_GETFD) < 0) {
        report("standard output", std::strerror(errno));
        return EXIT_TROUBLE;
    }
    std::string text;
    bool lossy = false;
    hunspell::ImportFailure failure;
    ProgressLine line("import-hunspell:");
    bool imported =
        hunspell::importfiles(operands[0], operands[1], operands[2], &text, &lossy, &failure, line.stagecallback());
    line.clear();
    if (!imported) {
        report(failure.file, failure.what);
        return EXIT_TROUBLE;
    }
    std::fputs(text.c_str(), stdout);
    if (!finishoutput())
        return EXIT_TROUBLE;
    return lossy ? EXIT_FINDINGS : EXIT_GOOD;
}

}  // namespace

extern const Command command_importhunspell = {
    "import-hunspell", "turn a Hunspell .aff and .dic into an affix file and a dictionary", importhunspellmain};

}  // namespace tabulon
