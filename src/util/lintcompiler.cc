#include "lintcompiler.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "affix/affixparser.h"
#include "affixsource.h"
#include "casing.h"
#include "dict/merge.h"

namespace {

// The compiler's messages kept, not printed.
class collected : public Diagnostics {
public:
    void report(const std::string&, int line, const char* text) override { messages.push_back({line, text}); }
    std::vector<compilermessage> messages;
};

// The compiler's messages dropped.
class dropped : public Diagnostics {
public:
    void report(const std::string&, int, const char*) override {}
};

// Where the next byte the lexer reads stands in the file: the file's position,
// less what the lexer has pushed back. The lexer does not say, so its push-back
// is read off and put back as it was.
std::size_t nextoffset(AffixLexer* lexer) {
    int held[MAXUNGRAB + 1];
    int n = 0;
    long at = std::ftell(lexer->input());
    for (;;) {
        int c = lexer->grabchar();
        bool fromfile = std::ftell(lexer->input()) != at;
        if (c != EOF)
            held[n++] = c;
        if (fromfile || c == EOF) {
            std::size_t next = static_cast<std::size_t>(at) - static_cast<std::size_t>(fromfile ? n - 1 : n);
            while (n > 0)
                lexer->ungrabchar(held[--n]);
            return next;
        }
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

// A condition of the members array an action or the lexer gave (and frees it).
conditionset setof(uint8_t* members) {
    // `complement` stays false here; a caller that has the mark sets it itself, as tokens() does.
    conditionset c;
    c.members.assign(members, members + NCODES);
    std::free(members);
    return c;
}

// A rule's string as codes: none when its length is 0.
codes stored(const ichar* s, int len) {
    return len > 0 ? codes(s, s + len) : codes{};
}

}  // namespace

compiledaffix compilewithmessages(const std::string& path) {
    compiledaffix out;
    collected diag;
    std::string err;
    out.accepted = compileaffix(path, &out.lang, &err, &diag);
    out.messages = std::move(diag.messages);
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

// The parser's context holds the lexer, the language whose characters its
// actions read, and the allocator of the values they take and give.
struct affixreader::state {
    explicit state(const LangTable& lang) : parser(&data, &quiet) { data.lang = lang; }
    // `quiet` and `data` stand before `parser`, which is built with their addresses: members are
    // made in this order and destroyed in reverse.
    dropped quiet;
    AffixData data;
    AffixParser parser;

    // A copy of `text` as the actions take strings: theirs to free.
    char* heapcopy(const std::string& text) {
        auto* s = static_cast<char*>(parser.alloc.allocate(text.size() + 1));
        std::memcpy(s, text.c_str(), text.size() + 1);
        return s;
    }
    // Copies NCODES bytes whatever the vector's size, so the set must be a full one, as setof()
    // makes it.
    uint8_t* heapset(const conditionset& c) {
        auto* members = static_cast<uint8_t*>(parser.alloc.allocate(NCODES));
        std::memcpy(members, c.members.data(), NCODES);
        return members;
    }
};

affixreader::affixreader(const LangTable& lang) : state_(std::make_unique<state>(lang)) {}

affixreader::~affixreader() = default;

std::vector<affixtoken> affixreader::tokens(const std::string& path, const std::string& bytes) {
    AffixLexer& lexer = state_->parser.lexer;
    std::vector<affixtoken> out;
    if (!lexer.yyopen(path))
        return out;
    std::size_t from = 0;
    for (;;) {
        affixtoken t;
        t.kind = lexer.yylex();
        t.end = nextoffset(&lexer);
        t.start = tokenstart(bytes, from, t.end);
        from = t.end;
        if (t.kind < 0)
            break;
        if (t.kind == STRING) {
            t.text = lexer.yylval.str;
            std::free(lexer.yylval.str);
        } else if (t.kind == RANGE) {
            t.complement = lexer.yylval.complement != 0;
            t.members = setof(lexer.yylval.members).members;
        }
        out.push_back(std::move(t));
    }
    return out;
}

conditionset affixreader::stringcondition(const std::string& text) {
    return setof(stringset(&state_->parser, state_->heapcopy(text)));
}

conditionset affixreader::dotcondition() {
    return setof(dotset(&state_->parser));
}

// Replays the actions in the grammar's order: the first condition starts the record, each later
// one takes the record and returns it, and finishrule() adds the strings. With three conditions
// that is firstcondition() once and morecondition() twice. On false, `out` is left as it was.
bool affixreader::rule(const std::vector<conditionset>& conditions, const std::string* strip, const std::string* add,
                       int flag, bool cross, storedrule* out) {
    AffixParser* p = &state_->parser;
    AffixRule* r = conditions.empty()
                       ? noconditions(p)
                       : firstcondition(p, state_->heapset(conditions[0]), conditions[0].complement ? 1 : 0);
    for (std::size_t k = 1; k < conditions.size(); k++)
        r = morecondition(p, r, state_->heapset(conditions[k]), conditions[k].complement ? 1 : 0);
    ichar* s = strip != nullptr ? affixstring(p, state_->heapcopy(*strip)) : nullptr;
    ichar* a = add != nullptr ? affixstring(p, state_->heapcopy(*add)) : nullptr;
    r = finishrule(p, r, s, a);
    if (r == nullptr)
        return false;
    // Everything is copied out of the record before deleterule() frees it.
    out->strip = stored(r->stripstr.get(), r->striplen);
    out->add = stored(r->addstr.get(), r->addlen);
    out->flag = static_cast<uint16_t>(flag);
    out->cross = cross;
    out->condcount = r->condcount;
    std::memcpy(out->condmasks.data(), r->condmasks, NCODES);
    deleterule(r);
    return true;
}

bool coversentirely(const EntryStore& store, const WordEntry& a, const WordEntry& b) {
    return acoversb(store, &a, &b) && issubset(&b, &a);
}
