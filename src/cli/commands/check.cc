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
#include "cli/suggestions.h"
#include "render/affixtext.h"
#include "render/derivationtext.h"
#include "render/json.h"
#include "spell/acceptance.h"
#include "spell/entries.h"
#include "spell/speller.h"
#include "spell/tokenizer.h"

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
    "  --encoding NAME  the text and the words are in NAME (through iconv), not UTF-8;\n"
    "                   the hash file's words too, when it records no encoding\n"
    "  --json           print the results as JSON (see tabulon-util(1))\n"
    "  --suggest        add the suggestions for each word that is not accepted\n"
    "  -n N             at most N suggestions per word (default 10)\n"
    "  --help           show this text\n"
    "\n"
    "Exit status: 0 when every word is accepted, 1 when some word is not, 2 on trouble.\n";

struct Settings {
    bool json = false;
    std::string type;
    std::string encoding;  // of the text and the words; empty: UTF-8
    std::vector<std::string> files;
    const Speller* speller = nullptr;
    bool suggest = false;
    std::size_t count = 10;
};

// With --suggest, the suggestions for a word that is not accepted (as the text
// gave it, in UTF-8): after ": " in text, as members in JSON. The word goes into
// the file's encoding and type as the check took it, the suggestions come back.
void addsuggestions(const Settings& s, const std::string& word, int type, std::string* text, JsonWriter* j) {
    if (!s.suggest)
        return;
    SuggestNote note = SuggestNote::none;
    std::vector<std::string> list = s.speller->suggest(word, s.count, type, &note);
    if (j != nullptr)
        jsonsuggestions(j, list, note);
    else
        *text += ": " + suggestiontext(list, note);
}

// The first string type with a suffix that ends `path`, or the canonical spellings.
int typeoffile(const HashFile& f, const std::string& path) {
    int type = findfiletype(f.stringtypes(), path, false);
    return type >= 0 ? type : CANONICAL;
}

void jsonrule(JsonWriter* j, const TextChecker& t, const LangTable& lang, const StoredRule* r) {
    if (r == nullptr) {
        j->null();
        return;
    }
    j->beginobject();
    j->key("flag");
    j->string(std::string(1, static_cast<char>(r->flag)));
    j->key("strip");
    j->string(t.readable(bytesof(lang, r->strip)));
    j->key("add");
    j->string(t.readable(bytesof(lang, r->add)));
    j->endobject();
}

void jsonderivation(JsonWriter* j, const TextChecker& t, const HashFile& f, const Derivation& d) {
    j->key("root");
    j->string(t.readable(rootspelling(f, d)));
    j->key("prefix");
    jsonrule(j, t, f.lang(), d.prefix);
    j->key("suffix");
    jsonrule(j, t, f.lang(), d.suffix);
}

int checkwords(const Speller& c, const TextChecker& t, const Settings& s, int type, char** words, int n) {
    const HashFile& f = c.file();
    TextInput input;
    input.open(s.encoding);
    std::string out;
    JsonWriter j(&out);
    if (s.json)
        j.beginarray();
    bool all = true;
    for (int i = 0; i < n; i++) {
        std::string word;
        if (!input.read(words[i], &word)) {
            report(words[i], "not valid " + s.encoding);
            return EXIT_TROUBLE;
        }
        // A word with a character the file's encoding cannot spell is in no entry.
        Verdict v = c.check(word, type);
        all = all && v.accepted;
        if (!s.json) {
            // The verdict's words are the file's bytes, the rest ASCII: made readable whole.
            out += word + ": " + t.readable(verdicttext(f, v));
            if (!v.accepted)
                addsuggestions(s, word, type, &out, nullptr);
            out += "\n";
            continue;
        }
        j.beginobject();
        j.key("word");
        j.string(word);
        j.key("accepted");
        j.boolean(v.accepted);
        // A word accepted only as a word of text has no derivation to show.
        if (v.accepted && v.parts.empty() && v.how.entry >= 0)
            jsonderivation(&j, t, f, v.how);
        j.key("parts");
        if (v.parts.empty()) {
            j.null();
        } else {
            j.beginarray();
            for (const Verdict::Part& p : v.parts) {
                j.beginobject();
                j.key("word");
                j.string(t.readable(bytesof(f.lang(), p.word)));
                jsonderivation(&j, t, f, p.how);
                j.endobject();
            }
            j.endarray();
        }
        if (s.suggest && v.accepted)
            jsonsuggestions(&j, {}, SuggestNote::none);
        else if (!v.accepted)
            addsuggestions(s, word, type, &out, &j);
        j.endobject();
    }
    if (s.json) {
        j.endarray();
        j.finish();
    }
    writeout(out);
    return all ? EXIT_GOOD : EXIT_FINDINGS;
}

// Checks the text of one stream, read in string type `type`; appends what is not
// accepted to `out`. False in *all when a word is not accepted; the result is
// false when the text is not valid in its encoding or could not be read (reported).
bool checktext(TextChecker& t, InputFile* in, const std::string& name, int type, const Settings& s, JsonWriter* j,
               std::string* out, bool* all) {
    TextInput input;
    input.open(s.encoding);
    std::string line;
    long lineno = 0;
    // Made once: a function this large would be allocated for every line.
    const std::function<void(const TextSpan&)> refused = [&](const TextSpan& w) {
        *all = false;
        std::string word = line.substr(w.offset, w.bytes);
        std::size_t column = input.column(line, w.offset);
        if (!s.json) {
            *out += name + ":" + std::to_string(lineno) + ":" + std::to_string(column) + ": " + word;
            addsuggestions(s, word, type, out, nullptr);
            *out += "\n";
        } else {
            j->beginobject();
            j->key("file");
            j->string(name);
            j->key("line");
            j->number(lineno);
            j->key("column");
            j->number(static_cast<long long>(column));
            j->key("word");
            j->string(word);
            addsuggestions(s, word, type, nullptr, j);
            j->endobject();
        }
    };
    while (in->getline(&line)) {
        lineno = in->lineno();
        if (!input.read(&line)) {
            report(name + ":" + std::to_string(lineno), "not valid " + s.encoding);
            return false;
        }
        t.check(line, refused);
        if (out->size() > (1 << 16)) {
            writeout(*out);
            out->clear();
        }
    }
    return true;
}

int checkfiles(const Speller& c, TextChecker& t, const Settings& s, int type) {
    std::vector<std::string> files = s.files.empty() ? std::vector<std::string>{"-"} : s.files;
    std::string out;
    JsonWriter j(&out);
    if (s.json)
        j.beginarray();
    bool all = true;
    for (const std::string& name : files) {
        std::string why;
        int filetype = s.type.empty() && name != "-" ? typeoffile(c.file(), name) : type;
        if (!t.open(filetype, c.encoding(), &why)) {
            report(name, why);
            return EXIT_TROUBLE;
        }
        InputFile in;
        if (!in.open(name))
            return EXIT_TROUBLE;
        if (!checktext(t, &in, name, filetype, s, &j, &out, &all) || !in.finished())
            return EXIT_TROUBLE;
    }
    if (s.json) {
        j.endarray();
        j.finish();
    }
    writeout(out);
    return all ? EXIT_GOOD : EXIT_FINDINGS;
}

int runcheck(int argc, char** argv) {
    Settings s;
    int rest = 0;
    int status = readoptions(
        argc, argv, usage,
        {{"file", 'f', true},
         {"type", 0, true},
         {"json", 0, false},
         {"encoding", 0, true},
         {"suggest", 0, false},
         {"count", 'n', true}},
        [&](int key, const char* value) {
            if (key == 'f')
                s.files.push_back(value);
            else if (key == 256 + 1)
                s.type = value;
            else if (key == 256 + 3)
                s.encoding = value;
            else if (key == 256 + 4)
                s.suggest = true;
            else if (key == 'n' && !suggestioncount(value, &s.count))
                return std::string("-n wants a number from 1 to 1000");
            else if (key == 256 + 2)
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
    int type = CANONICAL;
    if (!loadhashfile(argv[rest], s.type, &f, &type))
        return EXIT_TROUBLE;
    TextInput input;
    if (!input.open(s.encoding)) {
        report(s.encoding, "an encoding that iconv does not know");
        return EXIT_TROUBLE;
    }
    // The file's words are in the encoding it records; one that records none is
    // taken to be in the text's.
    Speller c(f);
    std::string why;
    if (!c.open(s.encoding, &why)) {
        report(argv[rest], why);
        return EXIT_TROUBLE;
    }
    s.speller = &c;
    TextChecker t(c.checker());
    if (!t.open(type, c.encoding(), &why)) {
        report(argv[rest], why);
        return EXIT_TROUBLE;
    }
    status = rest + 1 < argc ? checkwords(c, t, s, type, argv + rest + 1, argc - rest - 1) : checkfiles(c, t, s, type);
    return finishoutput() ? status : EXIT_TROUBLE;
}

}  // namespace

extern const Command command_check = {"check", "check words, or the words of a text, against a hash file", runcheck};

}  // namespace tabulon
