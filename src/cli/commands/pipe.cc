// pipe: the line protocol of interactive spelling checkers, for editors and the
// programs written for those checkers: a version line, then for every input
// line one answer per word and an empty line.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <unordered_map>
#include <unordered_set>

#include "cli/arguments.h"
#include "cli/command.h"
#include "cli/inputfile.h"
#include "cli/messages.h"
#include "dict/wordentry.h"
#include "spell/entries.h"
#include "spell/suggest.h"
#include "spell/textsplit.h"
#include "version.h"

namespace tabulon {

namespace {

const char usage[] =
    "Usage: tabulon-util pipe [OPTIONS] HASHFILE\n"
    "\n"
    "Read lines from standard input and answer each as interactive spelling\n"
    "checkers do (see tabulon-util(1)): * accepted, + ROOT accepted through an\n"
    "affix, - accepted as a compound, & WORD COUNT OFFSET: suggestions, # WORD\n"
    "OFFSET not accepted, and an empty line after each input line. Lines starting\n"
    "with * & @ add words, # saves the personal word list, ! and % switch terse\n"
    "mode on and off, ^ marks a line to check as text.\n"
    "\n"
    "  -p, --personal FILE  the personal word list, one word per line (a missing\n"
    "                       file is an empty list)\n"
    "  --type NAME          read and write string characters in the spellings of\n"
    "                       string type NAME\n"
    "  -a                   accepted and ignored, as other checkers want it\n"
    "  --help               show this text\n"
    "\n"
    "Exit status: 0 at the end of input, 2 on trouble.\n";

constexpr std::size_t SUGGESTIONS = 15;

// Words accepted besides the hash file's: each in the capitalizations its own
// class allows, as a dictionary entry of that class would be.
class ExtraWords {
public:
    explicit ExtraWords(const LangTable& lang) : lang_(lang) {}
    void add(const Codes& w) {
        Codes u = uppercased(lang_, w);
        std::vector<Codes>& list = words_[key(u)];
        for (const Codes& have : list) {
            if (have == w)
                return;
        }
        list.push_back(w);
    }
    bool accepts(const ichar* w, std::size_t n) const {
        Codes u = uppercased(lang_, Codes(w, w + n));
        auto it = words_.find(key(u));
        if (it == words_.end())
            return false;
        int cls = capclass(lang_, w, n);
        for (const Codes& have : it->second) {
            switch (capclass(lang_, have)) {
            case CAP_ANY:
                if (cls != CAP_MIXED)
                    return true;
                break;
            case CAP_INITIAL:
                if (cls == CAP_INITIAL || cls == CAP_ALL)
                    return true;
                break;
            case CAP_ALL:
                if (cls == CAP_ALL)
                    return true;
                break;
            default:
                if (cls == CAP_ALL || Codes(w, w + n) == have)
                    return true;
            }
        }
        return false;
    }

private:
    static std::u16string key(const Codes& u) { return std::u16string(u.begin(), u.end()); }
    const LangTable& lang_;
    std::unordered_map<std::u16string, std::vector<Codes>> words_;
};

// The number of characters (UTF-8 code points) in the first `bytes` of `line`.
std::size_t characters(const std::string& line, std::size_t bytes) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < bytes && i < line.size(); i++) {
        if ((static_cast<unsigned char>(line[i]) & 0xC0) != 0x80)
            n++;
    }
    return n;
}

// Writes `words` to `path` through a temporary file beside it and a rename, so
// that the list on disk is always whole.
bool savewords(const std::string& path, const std::vector<std::string>& words, std::string* err) {
    std::string tmp = path + ".XXXXXX";
    int fd = mkstemp(tmp.data());
    if (fd < 0) {
        *err = std::strerror(errno);
        return false;
    }
    std::string text;
    for (const std::string& w : words)
        text += w + "\n";
    bool ok = true;
    for (std::size_t done = 0; ok && done < text.size();) {
        ssize_t k = write(fd, text.data() + done, text.size() - done);
        if (k < 0 && errno == EINTR)
            continue;
        ok = k > 0;
        done += k > 0 ? static_cast<std::size_t>(k) : 0;
    }
    ok = ok && fsync(fd) == 0;
    ok = close(fd) == 0 && ok;
    ok = ok && std::rename(tmp.c_str(), path.c_str()) == 0;
    if (!ok) {
        *err = std::strerror(errno);
        std::remove(tmp.c_str());
    }
    return ok;
}

struct Session {
    const Checker& checker;
    const Suggester& suggester;
    int type;
    std::string personalpath;
    std::vector<std::string> personal;  // as given, in order, for saving
    ExtraWords extra;                   // the personal words and those of this session
    bool terse = false;
    WordSplitter splitter;

    Session(const Checker& c, const Suggester& s, int t)
        : checker(c), suggester(s), type(t), extra(c.lang()), splitter(c.lang(), t, true) {}

    void addpersonal(const std::string& w) {
        if (w.empty())
            return;
        extra.add(codesof(checker.lang(), w, type));
        personal.push_back(w);
    }

    // The answers for the words of `text`, whose offsets in the line the client
    // sent start at `base` bytes.
    void checkline(const std::string& line, std::size_t base, std::string* out) {
        std::string text = line.substr(base);
        const LangTable& lang = checker.lang();
        splitter.split(text, [&](const TextWord& w) {
            std::string word = text.substr(w.offset, w.bytes);
            if (extra.accepts(w.codes, w.n)) {
                if (!terse)
                    *out += "*\n";
                return;
            }
            Verdict v = checker.check(Codes(w.codes, w.codes + w.n));
            if (v.accepted) {
                if (terse)
                    return;
                if (!v.parts.empty())
                    *out += "-\n";
                else if (v.how.prefix != nullptr || v.how.suffix != nullptr)
                    *out += "+ " + bytesof(lang, entryspelling(checker.file(), v.how.entry, v.how.group), type) + "\n";
                else
                    *out += "*\n";
                return;
            }
            std::string offset = std::to_string(characters(line, base + w.offset));
            SuggestResult r = suggester.suggest(Codes(w.codes, w.codes + w.n), SUGGESTIONS);
            if (r.list.empty()) {
                *out += "# " + word + " " + offset + "\n";
                return;
            }
            *out += "& " + word + " " + std::to_string(r.list.size()) + " " + offset + ":";
            for (std::size_t i = 0; i < r.list.size(); i++)
                *out += (i == 0 ? " " : ", ") + bytesof(lang, r.list[i].word, type);
            *out += "\n";
        });
    }
};

int runpipe(int argc, char** argv) {
    std::string personal, type;
    int rest = 0;
    int status = readoptions(
        argc, argv, usage, {{"personal", 'p', true}, {"type", 0, true}, {"a", 'a', false}},
        [&](int key, const char* value) {
            if (key == 'p')
                personal = value;
            else if (key == 256 + 1)
                type = value;
            return std::string();
        },
        &rest);
    if (status >= 0)
        return status;
    if (rest + 1 != argc)
        return usageerror(argv[0], rest >= argc ? "a hash file is needed" : "one hash file only");
    HashFile f;
    int t = CANONICAL;
    if (!loadhashfile(argv[rest], type, &f, &t))
        return EXIT_TROUBLE;
    Checker checker(f);
    Suggester suggester(checker);
    Session s(checker, suggester, t);
    s.personalpath = personal;
    if (!personal.empty()) {
        std::ifstream in(personal);
        if (!in && errno != ENOENT) {
            report(personal, std::strerror(errno));
            return EXIT_TROUBLE;
        }
        std::string line;
        while (std::getline(in, line)) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            s.addpersonal(line);
        }
    }

    std::printf("@(#) %s %s\n", PROGRAMNAME, TABULON_VERSION);
    std::fflush(stdout);
    std::string line, out;
    while (std::getline(std::cin, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        out.clear();
        char first = line.empty() ? 0 : line[0];
        std::string arg = line.empty() ? "" : line.substr(1);
        switch (first) {
        case '*':
            s.addpersonal(arg);
            break;
        case '&':
            s.addpersonal(bytesof(f.lang(), lowercased(f.lang(), codesof(f.lang(), arg, t)), t));
            break;
        case '@':
            if (!arg.empty())
                s.extra.add(codesof(f.lang(), arg, t));
            break;
        case '#':
            if (!s.personalpath.empty()) {
                std::string err;
                if (!savewords(s.personalpath, s.personal, &err))
                    report(s.personalpath, err);
            }
            break;
        case '!':
            s.terse = true;
            break;
        case '%':
            s.terse = false;
            break;
        case '+':
        case '-':
        case '~':
            break;  // modes of other checkers' text formats: nothing to do here
        case '^':
            s.checkline(line, 1, &out);
            out += "\n";
            break;
        default:
            s.checkline(line, 0, &out);
            out += "\n";
        }
        std::fwrite(out.data(), 1, out.size(), stdout);
        if (std::fflush(stdout) != 0)
            return finishoutput() ? EXIT_GOOD : EXIT_TROUBLE;
    }
    return finishoutput() ? EXIT_GOOD : EXIT_TROUBLE;
}

}  // namespace

extern const Command command_pipe = {"pipe", "answer lines as interactive spelling checkers do, for editors", runpipe};

}  // namespace tabulon
