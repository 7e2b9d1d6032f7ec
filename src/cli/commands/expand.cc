// expand: every form that each dictionary line (or each group of a compiled file)
// yields, one per line.
#include <unistd.h>

#include <cstdio>

#include "cli/arguments.h"
#include "cli/command.h"
#include "cli/inputfile.h"
#include "cli/messages.h"
#include "cli/outputencoding.h"
#include "cli/progress.h"
#include "dict/dictline.h"
#include "dict/wordentry.h"
#include "lang/compoundrecord.h"
#include "lint/affixsource.h"
#include "render/derivationtext.h"
#include "spell/entries.h"
#include "spell/expansion.h"
#include "spell/tokenizer.h"

namespace tabulon {

namespace {

const char usage[] =
    "Usage: tabulon-util expand [--derivation] [--encoding NAME] AFFIXFILE [DICTIONARY]\n"
    "       tabulon-util expand [--derivation] [--encoding NAME] HASHFILE\n"
    "\n"
    "Print every form that each dictionary line yields, one per line: the root, then\n"
    "the forms of its flags' rules, then the forms through a prefix and a suffix\n"
    "together. With an affix file the lines come from DICTIONARY or standard input;\n"
    "with a hash file (told apart by its first bytes) from every group it holds.\n"
    "\n"
    "  --derivation     print the root and the rules beside each form, after a tab\n"
    "  --encoding NAME  print in NAME (through iconv), converted from the encoding\n"
    "                   the file records; without it, the file's bytes as they stand\n"
    "  --help           show this text\n";

struct Output {
    bool derivation = false;
    std::string encodingname;  // --encoding's, empty without it
    OutputEncoding encoding;
    std::string path;  // of the file, for a message
    bool ok = true;    // false: a form could not be converted, and was reported
    std::string buffer;

    // Prints the forms of the roots of one line or group.
    void forms(const LangTable& lang, std::vector<Form>& list, const std::vector<std::string>& roots,
               const std::vector<std::size_t>& rootof) {
        for (std::size_t i = 0; i < list.size(); i++) {
            Codes& w = list[i].word;
            w.push_back(0);
            std::size_t at = buffer.size();
            buffer.resize(at + ichartostrlen(lang, w.data()));
            // The NUL that ichartostr ends with lands on the string's own terminator.
            ichartostr(lang, buffer.data() + at, w.data());
            if (derivation)
                buffer += "\t" + describe(lang, roots[rootof[i]], list[i].prefix, list[i].suffix);
            buffer += '\n';
        }
        if (buffer.size() > (1 << 16))
            flush();
    }
    void flush() {
        std::string text, err;
        if (ok && !encoding.convert(buffer, &text, &err)) {
            report(path, err);
            ok = false;
        }
        if (ok)
            writeout(text);
        buffer.clear();
    }
};

// Expands one group of roots into `out`, without repeats among them.
void expandgroup(const LangTable& lang, const RuleIndex& rules, const std::vector<Root>& roots, Output* out) {
    std::vector<Form> list;
    std::vector<std::string> spellings;
    std::vector<std::size_t> rootof;
    for (const Root& r : roots) {
        expandroot(lang, rules, r, 0, &list);
        spellings.push_back(bytesof(lang, r.spelled));
        rootof.resize(list.size(), spellings.size() - 1);
    }
    out->forms(lang, list, spellings, rootof);
}

// Whether a root is a compound part only, which is no word by itself.
bool partonly(const CompoundRecord& record, bool recorded, const uint32_t* mask) {
    return recorded && record.only != 0 && hasflag(mask, record.only);
}

int expandhashfile(InputFile* in, Output* out, const Progress& progress) {
    HashFile f;
    if (!loadhashfile(in, &f))
        return EXIT_TROUBLE;
    std::string err;
    if (!out->encoding.open(out->encodingname, recordedencoding(f), &err)) {
        report(in->path(), err);
        return EXIT_TROUBLE;
    }
    const LangTable& lang = f.lang();
    RuleIndex rules(f.prefixes(), f.suffixes());
    CompoundRecord record;
    bool recorded = findcompoundrecord(f.stringtypes(), &record);
    std::size_t done = 0;
    for (int32_t first : f.groups()) {
        if (!out->ok)
            return EXIT_TROUBLE;
        if (progress && done++ % 1024 == 0)
            progress(done - 1, f.groups().size());
        std::vector<int32_t> members = f.members(first);
        // The roots point at their entries' flags, held here.
        std::vector<StoredEntry> entries;
        for (int32_t m : members)
            entries.push_back(f.entry(m));
        std::vector<Root> roots;
        for (std::size_t i = 0; i < members.size(); i++) {
            int32_t m = members[i];
            if (partonly(record, recorded, entries[i].affixmask))
                continue;
            int cls = entryclass(f, m);
            Codes upper = codesof(lang, f.text(first));
            roots.push_back({upper, entryspelling(f, m, first), cls, entries[i].affixmask});
        }
        expandgroup(lang, rules, roots, out);
    }
    return EXIT_GOOD;
}

int expanddictionary(InputFile* affix, const std::string& dictpath, Output* out, const Progress& progress) {
    Language l;
    std::string err, text;
    if (!affix->input().rest(&text, MAXTEXT, MAXLINE, &err) || !compileaffix(affix->path(), text, &l, &err)) {
        report(affix->path(), err);
        return EXIT_TROUBLE;
    }
    if (!out->encoding.open(out->encodingname, recordedencoding(l.stringtypes), &err)) {
        report(affix->path(), err);
        return EXIT_TROUBLE;
    }
    InputFile in;
    if (!in.open(dictpath))
        return EXIT_TROUBLE;
    RuleIndex rules(l.prefixes, l.suffixes);
    CompoundRecord record;
    bool recorded = findcompoundrecord(l.stringtypes, &record);
    // The compiler's own reading of a line: its word, class and flags; a line it
    // refuses (a word too long) is refused here too, with its message.
    EntryStore store;
    std::string line;
    while (in.getline(&line)) {
        if (!out->ok)
            return EXIT_TROUBLE;
        if (progress && in.lineno() % 1024 == 0)
            progress(static_cast<std::size_t>(in.lineno()), 0);
        WordEntry e{};
        if (makedent(l.lang, &store, line.data(), &e) < 0 || store.spelling(e)[0] == 0 ||
            partonly(record, recorded, e.affixmask))
            continue;
        int cls = e.entryflags & EF_CAPMASK;
        Codes text = codesof(l.lang, store.spelling(e));
        Codes upper = cls == CAP_MIXED ? uppercased(l.lang, text) : text;
        Codes spelled = cls == CAP_MIXED ? text : withclass(l.lang, upper, cls);
        expandgroup(l.lang, rules, {{upper, spelled, cls, e.affixmask}}, out);
    }
    return in.finished() ? EXIT_GOOD : EXIT_TROUBLE;
}

int runexpand(int argc, char** argv) {
    Output out;
    int rest = 0;
    int status = readoptions(
        argc, argv, usage, {{"derivation", 0, false}, {"encoding", 0, true}},
        [&](int key, const char* value) {
            // Long options only: keys 256 + their place in the list.
            if (key == 256)
                out.derivation = true;
            else if (!knownencoding(value))
                return "'" + std::string(value) + "' is an encoding that iconv does not know";
            else
                out.encodingname = value;
            return std::string();
        },
        &rest);
    if (status >= 0)
        return status;
    int operands = argc - rest;
    if (int bad = oneortwooperands(argv[0], operands, "an affix file or a hash file"); bad >= 0)
        return bad;
    // Opened once and told apart by its first bytes, which are then read again.
    InputFile first;
    if (!first.open(argv[rest]))
        return EXIT_TROUBLE;
    out.path = argv[rest];
    std::string magic, err;
    if (!first.input().peek(&magic, 2, &err)) {
        report(argv[rest], err);
        return EXIT_TROUBLE;
    }
    // Forms printed on the same terminal would run into the line.
    ProgressLine line("expand: " + std::string(lookslikehashfile(magic) ? "groups" : "lines"));
    Progress progress = isatty(STDOUT_FILENO) == 1 ? Progress() : line.callback();
    if (lookslikehashfile(magic)) {
        if (operands == 2)
            return usageerror(argv[0], "a hash file takes no dictionary");
        status = expandhashfile(&first, &out, progress);
    } else {
        status = expanddictionary(&first, operands == 2 ? argv[rest + 1] : "-", &out, progress);
    }
    line.clear();
    out.flush();
    if (!out.ok)
        status = EXIT_TROUBLE;
    return finishoutput() ? status : EXIT_TROUBLE;
}

}  // namespace

extern const Command command_expand = {"expand", "print the forms of roots, from an affix file or a hash file",
                                       runexpand};

}  // namespace tabulon
