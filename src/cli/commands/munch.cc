// munch: a dictionary of roots with flags whose forms are exactly a list of words.
#include "munch/munch.h"

#include <cstdio>
#include <memory>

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

// Reads the words of the list into *words, each once, as codes; false when it
// cannot be read (reported). A line that cannot be a dictionary line is named and
// left out (*skipped). `progress` hears of the lines read.
bool readwords(const std::string& path, const LangTable& lang, WordSet* words, bool* skipped,
               const Progress& progress) {
    InputFile in;
    if (!in.open(path))
        return false;
    std::string line;
    while (in.getline(&line)) {
        if (progress && in.lineno() % 4096 == 0)
            progress(static_cast<std::size_t>(in.lineno()), 0);
        std::string where = path + ":" + std::to_string(in.lineno());
        // A dictionary line ends at a NUL byte: what follows would be lost.
        if (line.find('\0') != std::string::npos) {
            report(where, "a NUL byte in the line, left out");
            *skipped = true;
            continue;
        }
        std::string word(line.c_str(), wordend(line.c_str(), lang.flagmarker));
        if (word.empty())
            continue;
        if (word.size() >= INPUTWORDLEN) {
            report(where, "word too big for a dictionary line, left out");
            *skipped = true;
            continue;
        }
        words->add(codesof(lang, word));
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
    // Held through a pointer, so that it goes before the output is made.
    auto words = std::make_unique<WordSet>();
    bool skipped = false;
    {
        ProgressLine line("munch: reading");
        if (!readwords(listpath, l.lang, words.get(), &skipped, line.callback()))
            return EXIT_TROUBLE;
    }
    Munched m;
    {
        // One line for each phase, the next drawn where the last was taken off.
        std::unique_ptr<ProgressLine> line;
        std::string shown;
        MunchProgress progress;
        // Off the terminal the library is not even told to count.
        if (ProgressLine("munch").callback())
            progress = [&](const char* phase, std::size_t done, std::size_t total) {
                if (line == nullptr || shown != phase) {
                    shown = phase;
                    line.reset();
                    line = std::make_unique<ProgressLine>("munch: " + shown);
                }
                line->update(done, total);
            };
        m = munch(l, *words, progress);
    }
    words.reset();
    {
        ProgressLine line("munch: writing");
        std::string text;
        for (std::size_t k = 0; k < m.lines.size(); k++) {
            if (k % 4096 == 0)
                line.update(k, m.lines.size());
            text += m.lines[k];
            text += '\n';
        }
        line.clear();
        writeout(text);
    }
    for (const std::string& w : m.unreachable)
        report(listpath, "no dictionary line yields '" + w + "', left out");
    if (!finishoutput())
        return EXIT_TROUBLE;
    return skipped || !m.unreachable.empty() ? EXIT_FINDINGS : EXIT_GOOD;
}

}  // namespace

extern const Command command_munch = {"munch", "make a dictionary of roots and flags from a list of words", runmunch};

}  // namespace tabulon
