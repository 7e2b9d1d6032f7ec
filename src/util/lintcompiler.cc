// Everything here goes through the compiler's global interface (yyopen, yylex,
// the actions, makedent, the merging tests and hashheader), and leaves its state
// reset. When the compiler takes explicit state and a sink for its messages,
// only this file changes: the messages come from the sink instead of standard
// error, and the offsets from the lexer instead of the file position.
#include "lintcompiler.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "affixsource.h"
#include "casing.h"
#include "parse.h"
#include "tabulon.h"

namespace {

// Standard error sent to `fd` while it lives, then put back.
class redirect {
public:
    explicit redirect(int fd) {
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        dup2(fd, STDERR_FILENO);
    }
    ~redirect() {
        std::fflush(stderr);
        dup2(saved_, STDERR_FILENO);
        close(saved_);
    }
    redirect(const redirect&) = delete;
    redirect& operator=(const redirect&) = delete;

private:
    int saved_;
};

std::string contents(std::FILE* f) {
    std::string out;
    std::rewind(f);
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;)
        out.append(buf, n);
    return out;
}

// The messages in what the compiler printed: "FILE line N: TEXT" lines.
std::vector<compilermessage> messagesof(const std::string& printed, const std::string& path) {
    std::vector<compilermessage> out;
    std::string prefix = path + " line ";
    for (std::size_t at = 0; at < printed.size();) {
        std::size_t end = printed.find('\n', at);
        if (end == std::string::npos)
            end = printed.size();
        std::string line = printed.substr(at, end - at);
        at = end + 1;
        if (line.compare(0, prefix.size(), prefix) != 0)
            continue;
        char* rest = nullptr;
        long n = std::strtol(line.c_str() + prefix.size(), &rest, 10);
        if (rest[0] == ':' && rest[1] == ' ')
            out.push_back({static_cast<int>(n), rest + 2});
    }
    return out;
}

// Where the next byte the lexer reads stands in the file: the file's position,
// less what the lexer has pushed back. The lexer does not say, so its push-back
// is read off and put back as it was.
std::size_t nextoffset() {
    int held[MAXUNGRAB];
    int n = 0;
    long at = std::ftell(aff_file);
    for (;;) {
        int c = grabchar();
        if (c == EOF || std::ftell(aff_file) != at) {
            if (c != EOF) {
                // From the file itself: back into the file.
                if (c == '\n')
                    lineno--;
                std::ungetc(c, aff_file);
            }
            while (n > 0)
                ungrabchar(held[--n]);
            return static_cast<std::size_t>(at - n);
        }
        held[n++] = c;
    }
}

// Where the token that ends at or before `end` starts, after what the lexer
// skips from `from`: blanks, and comments from "#" to the line end. (A mirror of
// the lexer's own skip, which keeps the start of a token to itself.)
std::size_t tokenstart(const std::string& bytes, std::size_t from, std::size_t end) {
    std::size_t i = from;
    while (i < end) {
        char c = bytes[i];
        if (c == '#') {
            while (i < end && bytes[i] != '\n')
                i++;
        } else if (c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r') {
            i++;
        } else {
            break;
        }
    }
    return i;
}

uint8_t* heapset(const conditionset& c) {
    auto* members = static_cast<uint8_t*>(std::malloc(NCODES));
    std::memcpy(members, c.members.data(), NCODES);
    return members;
}

conditionset setof(uint8_t* members) {
    conditionset c;
    c.members.assign(members, members + NCODES);
    std::free(members);
    return c;
}

codes stored(const ichar* s, int len) {
    return len > 0 ? codes(s, s + len) : codes{};
}

}  // namespace

compiledaffix compilewithmessages(const std::string& path) {
    compiledaffix out;
    std::FILE* printed = std::tmpfile();
    std::string err;
    {
        redirect to(fileno(printed));
        out.accepted = compileaffixfile(path, &out.lang, &err);
    }
    out.messages = messagesof(contents(printed), path);
    std::fclose(printed);
    return out;
}

int totalaffixlength(const language& l) {
    auto largest = [](const std::vector<storedrule>& rules) {
        int most = 0;
        for (const storedrule& r : rules)
            most = std::max(most, std::abs(static_cast<int>(r.add.size()) - static_cast<int>(r.strip.size())));
        return most;
    };
    return largest(l.suffixes) + largest(l.prefixes) + 1;
}

struct affixreader::quiet {
    int devnull = open("/dev/null", O_WRONLY);
    redirect to{devnull};
    ~quiet() { close(devnull); }
};

affixreader::affixreader(const LangTable& lang) : quiet_(std::make_unique<quiet>()) {
    resetstate();
    hashheader = lang;
}

affixreader::~affixreader() {
    resetstate();
}

std::vector<affixtoken> affixreader::tokens(const std::string& path, const std::string& bytes) {
    std::vector<affixtoken> out;
    if (yyopen(path.c_str()) != 0)
        return out;
    std::size_t from = 0;
    for (;;) {
        affixtoken t;
        t.kind = yylex();
        t.end = nextoffset();
        t.start = tokenstart(bytes, from, t.end);
        from = t.end;
        if (t.kind < 0)
            break;
        if (t.kind == STRING) {
            t.text = yylval.str;
            std::free(yylval.str);
        } else if (t.kind == RANGE) {
            t.complement = yylval.complement != 0;
            t.members = setof(yylval.members).members;
        }
        out.push_back(std::move(t));
    }
    resetlexer();
    return out;
}

conditionset affixreader::stringcondition(const std::string& text) {
    return setof(stringset(strdup(text.c_str())));
}

conditionset affixreader::dotcondition() {
    return setof(dotset());
}

bool affixreader::rule(const std::vector<conditionset>& conditions, const std::string* strip, const std::string* add,
                       int flag, bool cross, storedrule* out) {
    affixrule* r = conditions.empty() ? noconditions()
                                      : firstcondition(heapset(conditions[0]), conditions[0].complement ? 1 : 0);
    for (std::size_t k = 1; k < conditions.size(); k++)
        r = morecondition(r, heapset(conditions[k]), conditions[k].complement ? 1 : 0);
    ichar* s = strip != nullptr ? affixstring(strdup(strip->c_str())) : nullptr;
    ichar* a = add != nullptr ? affixstring(strdup(add->c_str())) : nullptr;
    r = finishrule(r, s, a);
    if (r == nullptr)
        return false;
    out->strip = stored(r->stripstr, r->striplen);
    out->add = stored(r->addstr, r->addlen);
    out->flag = static_cast<uint16_t>(flag);
    out->cross = cross;
    out->condcount = r->condcount;
    std::memcpy(out->condmasks.data(), r->condmasks, NCODES);
    std::free(r->stripstr);
    std::free(r->addstr);
    std::free(r);
    return true;
}

entrymaker::entrymaker(const LangTable& lang) {
    resetstate();
    hashheader = lang;
}

entrymaker::~entrymaker() {
    resetstate();
}

bool entrymaker::make(const std::string& line, wordentry* out) {
    std::vector<char> buf(line.begin(), line.end());
    buf.push_back('\0');
    int devnull = open("/dev/null", O_WRONLY);
    bool made;
    {
        redirect to(devnull);
        made = makedent(buf.data(), out) == 0;
    }
    close(devnull);
    return made;
}

bool coversentirely(const wordentry& a, const wordentry& b) {
    return acoversb(&a, &b) && issubset(&b, &a);
}
