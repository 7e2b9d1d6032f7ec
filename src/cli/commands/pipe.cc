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

#include "base/codepage.h"
#include "base/utf8.h"
#include "cli/arguments.h"
#include "cli/command.h"
#include "cli/inputfile.h"
#include "cli/messages.h"
#include "spell/entries.h"
#include "spell/speller.h"
#include "spell/tokenizer.h"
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
    "mode on and off, ^ marks a line to check as text. Lines are split into words\n"
    "as check -f splits text.\n"
    "\n"
    "  -p, --personal FILE  the personal word list, one word per line (a missing\n"
    "                       file is an empty list)\n"
    "  --type NAME          read and write string characters in the spellings of\n"
    "                       string type NAME\n"
    "  --encoding NAME      the lines, the answers and the personal word list are in\n"
    "                       NAME (through iconv), not UTF-8; the hash file's words\n"
    "                       too, when it records no encoding\n"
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

// The characters (code points, a byte that is not UTF-8 counting as one) of the
// text before byte offset `to`, counted on from where the last call stopped, since
// a line's words are asked for in order.
class CharacterCount {
public:
    explicit CharacterCount(std::string_view text) : text_(text) {}
    std::size_t before(std::size_t to) {
        if (to > at_) {
            decodeutf8lenient(text_.substr(at_, to - at_), cps_, nullptr);
            count_ += cps_.size();
            at_ = to;
        }
        return count_;
    }

private:
    std::string_view text_;
    std::size_t at_ = 0, count_ = 0;
    std::u32string cps_;
};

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
    const Speller& speller;
    const WordCoding& coding;
    TextChecker text;
    TextInput input;  // the client's lines as UTF-8
    Recoder back;     // the answers into the client's encoding, unless that is UTF-8
    bool recode = false;
    std::string personalpath;
    std::vector<std::string> personal;  // as given, in order, for saving
    ExtraWords extra;                   // the personal words and those of this session
    bool terse = false;

    Session(const Speller& s, int type) : speller(s), coding(s.coding(type)), text(s.checker()), extra(s.lang()) {
        text.alsoaccept([this](const ichar* w, std::size_t n) { return extra.accepts(w, n); });
    }

    // Reads lines and writes answers in `encoding` (empty: UTF-8); false when iconv
    // does not know it.
    bool open(const std::string& encoding, std::string* why) {
        if (!input.open(encoding)) {
            *why = "an encoding that iconv does not know";
            return false;
        }
        recode = !encoding.empty() && !isutf8name(encoding);
        if (recode && !back.open("UTF-8", encoding)) {
            *why = "an encoding that iconv does not know";
            return false;
        }
        return text.open(coding.type(), speller.encoding(), why);
    }

    // Text of the client's as UTF-8; what can be read of it when it is not valid.
    std::string utf8(const std::string& in) {
        std::string out;
        input.read(in, &out);
        return out;
    }
    // UTF-8 in the client's encoding; false when that cannot hold it.
    bool written(const std::string& utf8text, std::string* out) {
        if (!recode) {
            *out = utf8text;
            return true;
        }
        return back.convert(utf8text, out);
    }

    // The codes of a word of the client's; false when the file cannot spell it.
    bool codesof(const std::string& w, Codes* out) { return coding.wordcodes(utf8(w), out); }

    void addpersonal(const std::string& w) {
        Codes codes;
        if (w.empty() || !codesof(w, &codes))
            return;
        extra.add(codes);
        personal.push_back(w);
    }

    // The root of a word accepted through rules, in the client's encoding.
    bool rootof(const Derivation& how, std::string* out) {
        Codes root = entryspelling(speller.file(), how.entry, how.group);
        return written(coding.readable(bytesof(speller.lang(), root, coding.type())), out);
    }

    // The answer for one word of `line` (UTF-8) that stands at `span`; `accepted`
    // when checking text accepts it. `chars` gives its offset in characters.
    void answer(const std::string& line, const TextSpan& span, bool accepted, std::size_t base, CharacterCount& chars,
                std::string* out) {
        std::string word = line.substr(span.offset, span.bytes);
        Codes codes;
        bool spelled = coding.wordcodes(word, &codes);
        if (accepted) {
            if (terse)
                return;
            // The verdict says how, when the word is the file's as it stands.
            Verdict v;
            if (spelled && !extra.accepts(codes.data(), codes.size()))
                v = speller.checker().check(codes);
            std::string root;
            if (v.accepted && !v.parts.empty())
                *out += "-\n";
            else if (v.accepted && (v.how.prefix != nullptr || v.how.suffix != nullptr) && rootof(v.how, &root))
                *out += "+ " + root + "\n";
            else
                *out += "*\n";
            return;
        }
        std::string shown;
        written(word, &shown);
        std::string offset = std::to_string(base + chars.before(span.offset));
        std::vector<std::string> list;
        for (const std::string& s : speller.suggest(word, SUGGESTIONS, coding.type())) {
            std::string w;
            if (written(s, &w))
                list.push_back(w);
        }
        if (list.empty()) {
            *out += "# " + shown + " " + offset + "\n";
            return;
        }
        *out += "& " + shown + " " + std::to_string(list.size()) + " " + offset + ":";
        for (std::size_t i = 0; i < list.size(); i++)
            *out += (i == 0 ? " " : ", ") + list[i];
        *out += "\n";
    }

    // Whether a piece of a word, as it stands, is accepted.
    bool accepts(const std::string& piece) {
        Codes codes;
        return coding.wordcodes(piece, &codes) &&
               (extra.accepts(codes.data(), codes.size()) || speller.checker().check(codes).accepted);
    }

    // The answers for the words of the client's `line` from byte `base` on (a
    // character of every encoding the pipe reads). A word joined by hyphens is
    // answered piece by piece, as other checkers' pipes split it: an accepted word's
    // pieces each with *, a refused word's each by itself, so that a client gets
    // suggestions for the piece that is wrong.
    void checkline(const std::string& line, std::size_t base, std::string* out) {
        std::string t = utf8(line.substr(base));
        CharacterCount chars(t);
        text.words(t, [&](const CheckedWord& w) {
            std::vector<TextSpan> parts = text.hyphenparts(w);
            if (parts.size() < 2) {
                answer(t, w.span, w.accepted, base, chars, out);
                return;
            }
            for (const TextSpan& p : parts) {
                if (w.accepted) {
                    if (!terse)
                        *out += "*\n";
                } else {
                    answer(t, p, accepts(t.substr(p.offset, p.bytes)), base, chars, out);
                }
            }
        });
    }
};

int runpipe(int argc, char** argv) {
    std::string personal, type, encoding;
    int rest = 0;
    int status = readoptions(
        argc, argv, usage, {{"personal", 'p', true}, {"type", 0, true}, {"a", 'a', false}, {"encoding", 0, true}},
        [&](int key, const char* value) {
            if (key == 'p')
                personal = value;
            else if (key == 256 + 1)
                type = value;
            else if (key == 256 + 3)
                encoding = value;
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
    if (!encoding.empty() && !knownencoding(encoding)) {
        report(encoding, "an encoding that iconv does not know");
        return EXIT_TROUBLE;
    }
    Speller speller(f);
    std::string why;
    if (!speller.open(encoding, &why)) {
        report(argv[rest], why);
        return EXIT_TROUBLE;
    }
    Session s(speller, t);
    if (!s.open(encoding, &why)) {
        report(encoding, why);
        return EXIT_TROUBLE;
    }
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
        case '&': {
            Codes codes;
            std::string lower;
            if (s.codesof(arg, &codes) &&
                s.written(s.coding.readable(bytesof(f.lang(), lowercased(f.lang(), codes), t)), &lower))
                s.addpersonal(lower);
            break;
        }
        case '@': {
            Codes codes;
            if (!arg.empty() && s.codesof(arg, &codes))
                s.extra.add(codes);
            break;
        }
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
