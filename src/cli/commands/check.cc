// check: whether words are accepted, and how; or, with no words, the words of a
// text that are not accepted.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>

#include "cli/arguments.h"
#include "cli/command.h"
#include "cli/inputfile.h"
#include "cli/messages.h"
#include "render/affixtext.h"
#include "render/derivationtext.h"
#include "render/json.h"
#include "spell/acceptance.h"
#include "spell/entries.h"
#include "spell/textsplit.h"
#include "spell/wordcache.h"

namespace tabulon {

namespace {

const char usage[] =
    "Usage: tabulon-util check [OPTIONS] HASHFILE WORD...\n"
    "       tabulon-util check [OPTIONS] HASHFILE [-f FILE]... [-]\n"
    "\n"
    "With words, print for each one line: whether it is accepted and how (the root\n"
    "and the rules used, or the parts of a compound word). Without words, read text\n"
    "from each FILE (or standard input, named -), split it into words and print each\n"
    "word that is not accepted as FILE:LINE:COLUMN: WORD.\n"
    "\n"
    "  -f, --file FILE  check the text of FILE (may be given more than once); a file\n"
    "                   whose name ends in a string type's suffix is read in that type\n"
    "  --type NAME      read string characters in the spellings of string type NAME\n"
    "  --json           print the results as JSON (see tabulon-util(1))\n"
    "  --help           show this text\n"
    "\n"
    "Exit status: 0 when every word is accepted, 1 when some word is not, 2 on trouble.\n";

struct Settings {
    bool json = false;
    std::string type;
    std::vector<std::string> files;
};

// The index of the string type named `name`, or -1.
int typenamed(const HashFile& f, const std::string& name) {
    for (std::size_t i = 0; i < f.stringtypes().size(); i++) {
        if (f.stringtypes()[i].name == name)
            return static_cast<int>(i);
    }
    return -1;
}

// The first string type with a suffix that ends `path`, or the canonical spellings.
int typeoffile(const HashFile& f, const std::string& path) {
    for (std::size_t i = 0; i < f.stringtypes().size(); i++) {
        for (const std::string& s : f.stringtypes()[i].suffixes) {
            if (path.size() >= s.size() && path.compare(path.size() - s.size(), s.size(), s) == 0)
                return static_cast<int>(i);
        }
    }
    return CANONICAL;
}

void jsonrule(JsonWriter* j, const LangTable& lang, const StoredRule* r) {
    if (r == nullptr) {
        j->null();
        return;
    }
    j->beginobject();
    j->key("flag");
    j->string(std::string(1, static_cast<char>(r->flag)));
    j->key("strip");
    j->string(bytesof(lang, r->strip));
    j->key("add");
    j->string(bytesof(lang, r->add));
    j->endobject();
}

void jsonderivation(JsonWriter* j, const HashFile& f, const Derivation& d) {
    j->key("root");
    j->string(rootspelling(f, d));
    j->key("prefix");
    jsonrule(j, f.lang(), d.prefix);
    j->key("suffix");
    jsonrule(j, f.lang(), d.suffix);
}

int checkwords(const Checker& c, const Settings& s, int type, char** words, int n) {
    const HashFile& f = c.file();
    std::string out;
    JsonWriter j(&out);
    if (s.json)
        j.beginarray();
    bool all = true;
    for (int i = 0; i < n; i++) {
        Verdict v = c.check(codesof(f.lang(), words[i], type));
        all = all && v.accepted;
        if (!s.json) {
            out += std::string(words[i]) + ": " + verdicttext(f, v) + "\n";
            continue;
        }
        j.beginobject();
        j.key("word");
        j.string(words[i]);
        j.key("accepted");
        j.boolean(v.accepted);
        if (v.accepted && v.parts.empty())
            jsonderivation(&j, f, v.how);
        j.key("parts");
        if (v.parts.empty()) {
            j.null();
        } else {
            j.beginarray();
            for (const Verdict::Part& p : v.parts) {
                j.beginobject();
                j.key("word");
                j.string(bytesof(f.lang(), p.word));
                jsonderivation(&j, f, p.how);
                j.endobject();
            }
            j.endarray();
        }
        j.endobject();
    }
    if (s.json) {
        j.endarray();
        j.finish();
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return all ? EXIT_GOOD : EXIT_FINDINGS;
}

// Checks the text of one stream; appends what is not accepted to `out`.
bool checktext(const Checker& c, std::istream& in, const std::string& name, int type, bool json, JsonWriter* j,
               std::string* out) {
    WordSplitter splitter(c.lang(), type);
    WordCache cache;
    std::string line;
    bool all = true;
    Derivation how;
    for (long lineno = 1; std::getline(in, line); lineno++) {
        splitter.split(line, [&](const TextWord& w) {
            bool accepted = false;
            if (!cache.find(w.codes, w.n, &accepted)) {
                // Compound words need the whole verdict; most words never get there.
                accepted = c.accepts(w.codes, w.n, &how) ||
                           (!c.lang().nocompound && c.check(Codes(w.codes, w.codes + w.n)).accepted);
                cache.store(w.codes, w.n, accepted);
            }
            if (accepted)
                return;
            all = false;
            std::string word = line.substr(w.offset, w.bytes);
            if (!json) {
                *out += name + ":" + std::to_string(lineno) + ":" + std::to_string(w.offset + 1) + ": " + word + "\n";
            } else {
                j->beginobject();
                j->key("file");
                j->string(name);
                j->key("line");
                j->number(lineno);
                j->key("column");
                j->number(static_cast<long long>(w.offset + 1));
                j->key("word");
                j->string(word);
                j->endobject();
            }
        });
        if (out->size() > (1 << 16)) {
            std::fwrite(out->data(), 1, out->size(), stdout);
            out->clear();
        }
    }
    return all;
}

int checkfiles(const Checker& c, const Settings& s, int type) {
    std::vector<std::string> files = s.files.empty() ? std::vector<std::string>{"-"} : s.files;
    std::string out;
    JsonWriter j(&out);
    if (s.json)
        j.beginarray();
    bool all = true;
    for (const std::string& name : files) {
        int t = s.type.empty() && name != "-" ? typeoffile(c.file(), name) : type;
        if (name == "-") {
            all = checktext(c, std::cin, "-", t, s.json, &j, &out) && all;
            continue;
        }
        std::ifstream in(name);
        if (!in) {
            report(name, std::strerror(errno));
            return EXIT_TROUBLE;
        }
        all = checktext(c, in, name, t, s.json, &j, &out) && all;
        if (in.bad()) {
            report(name, std::strerror(errno));
            return EXIT_TROUBLE;
        }
    }
    if (s.json) {
        j.endarray();
        j.finish();
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return all ? EXIT_GOOD : EXIT_FINDINGS;
}

int runcheck(int argc, char** argv) {
    Settings s;
    int rest = 0;
    int status = readoptions(
        argc, argv, usage, {{"file", 'f', true}, {"type", 0, true}, {"json", 0, false}},
        [&](int key, const char* value) {
            if (key == 'f')
                s.files.push_back(value);
            else if (key == 256 + 1)
                s.type = value;
            else
                s.json = true;
            return std::string();
        },
        &rest);
    if (status >= 0)
        return status;
    if (rest >= argc)
        return usageerror(argv[0], "a hash file is needed");
    // A lone "-" after the hash file names standard input, as "-f -" does.
    if (rest + 2 == argc && std::strcmp(argv[rest + 1], "-") == 0) {
        s.files.push_back("-");
        argc--;
    }
    if (!s.files.empty() && rest + 1 < argc)
        return usageerror(argv[0], "words and -f FILE exclude each other");
    HashFile f;
    if (!loadhashfile(argv[rest], &f))
        return EXIT_TROUBLE;
    int type = CANONICAL;
    if (!s.type.empty() && (type = typenamed(f, s.type)) < 0) {
        report(argv[rest], "no string type named '" + s.type + "'");
        return EXIT_TROUBLE;
    }
    Checker c(f);
    status = rest + 1 < argc ? checkwords(c, s, type, argv + rest + 1, argc - rest - 1) : checkfiles(c, s, type);
    return finishoutput() ? status : EXIT_TROUBLE;
}

}  // namespace

extern const Command command_check = {"check", "check words, or the words of a text, against a hash file", runcheck};

}  // namespace tabulon
