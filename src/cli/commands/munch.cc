// munch: a dictionary of roots with flags whose forms are exactly a list of words.
#include "munch/munch.h"

#include <cstdio>

#include "cli/arguments.h"
#include "cli/command.h"
#include "cli/inputfile.h"
#include "cli/messages.h"
#include "cli/progress.h"
#include "dict/dictline.h"
#include "lint/affixsource.h"

namespace tabulon {

namespace {

const char usage[] =
    "Usage: tabulon-util munch AFFIXFILE [WORDLIST]\n"
    "\n"
    "Print a dictionary whose forms, through the rules of AFFIXFILE, are exactly the\n"
    "words of WORDLIST (or standard input), one word per line; flags after the flag\n"
    "marker are ignored. A root takes a flag only when every form the flag gives it\n"
    "is in the list; the roots are picked to cover the most words first. Words keep\n"
    "their capitalization. The lines of one word stand together, ready to compile.\n"
    "Exit status 1 when some word of the list cannot be made (it is named).\n"
    "\n"
    "  --help  show this text\n";

// Reads the words of the list into *words; false when it cannot be read (reported).
// A line that cannot be a dictionary line is named and left out (*skipped).
bool readwords(const std::string& path, char marker, std::vector<std::string>* words, bool* skipped) {
    InputFile in;
    if (!in.open(path))
        return false;
    std::string line;
    while (in.getline(&line)) {
        std::string where = path + ":" + std::to_string(in.lineno());
        // A dictionary line ends at a NUL byte: what follows would be lost.
        if (line.find('\0') != std::string::npos) {
            report(where, "a NUL byte in the line, left out");
            *skipped = true;
            continue;
        }
        std::string word(line.c_str(), wordend(line.c_str(), marker));
        if (word.empty())
            continue;
        if (word.size() >= INPUTWORDLEN) {
            report(where, "word too big for a dictionary line, left out");
            *skipped = true;
            continue;
        }
        words->push_back(std::move(word));
    }
    return in.finished();
}

// The command: compiles the affix file, reads the list, prints the dictionary.
int runmunch(int argc, char** argv) {
    int rest = 0;
    int status = readoptions(
        argc, argv, usage, {}, [](int, const char*) { return std::string(); }, &rest);
    if (status >= 0)
        return status;
    int operands = argc - rest;
    if (int bad = oneortwooperands(argv[0], operands, "an affix file"); bad >= 0)
        return bad;
    std::string affixpath = argv[rest];
    std::string listpath = operands == 2 ? argv[rest + 1] : "-";
    Language l;
    std::string err;
    if (!compileaffix(affixpath, &l, &err)) {
        report(affixpath, err);
        return EXIT_TROUBLE;
    }
    std::vector<std::string> words;
    bool skipped = false;
    if (!readwords(listpath, l.lang.flagmarker, &words, &skipped))
        return EXIT_TROUBLE;
    Munched m;
    {
        ProgressLine line("munch: words");
        m = munch(l, words, line.callback());
    }
    std::string text;
    for (const std::string& line : m.lines)
        text += line + '\n';
    writeout(text);
    for (const std::string& w : m.unreachable)
        report(listpath, "no dictionary line yields '" + w + "', left out");
    if (!finishoutput())
        return EXIT_TROUBLE;
    return skipped || !m.unreachable.empty() ? EXIT_FINDINGS : EXIT_GOOD;
}

}  // namespace

extern const Command command_munch = {"munch", "make a dictionary of roots and flags from a list of words", runmunch};

}  // namespace tabulon
