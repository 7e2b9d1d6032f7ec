#include "lint/lintcompiler.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "affix/affixparser.h"
#include "dict/merge.h"
#include "lint/affixsource.h"
#include "spell/casing.h"

namespace tabulon {

namespace {

// The compiler's messages kept, not printed.
class Collected : public Diagnostics {
public:
    void report(const std::string&, int line, const char* text) override { messages.push_back({line, text}); }
    std::vector<CompilerMessage> messages;
};

// The compiler's messages dropped.
class Dropped : public Diagnostics {
public:
    void report(const std::string&, int, const char*) override {}
};

// A condition of the members array an action or the lexer gave (and frees it).
ConditionSet setof(uint8_t* members) {
    ConditionSet c;
    c.members.assign(members, members + NCODES);
    std::free(members);
    return c;
}

// A rule's string as codes: none when its length is 0.
Codes stored(const ichar* s, int len) {
    return len > 0 ? Codes(s, s + len) : Codes{};
}

// Runs `step` of the lexer or the actions. Their allocator ends a run that finds no
// memory with a FatalEnd, whose message went to the dropped diagnostics: it
// leaves as the std::bad_alloc that tabulon-util's main reports.
template <typename Step>
auto withmemory(Step step) {
    try {
        return step();
    } catch (const FatalEnd&) {
        throw std::bad_alloc();
    }
}

}  // namespace

CompiledAffix compilewithmessages(const std::string& name, const std::string& text) {
    CompiledAffix out;
    Collected diag;
    std::string err;
    AffixData data;
    out.accepted = compileaffixdata(name, text, &data, &err, &diag);
    if (out.accepted) {
        out.lang = languageof(data);
        out.totalaffixlength = totalaffixlength(data);
    }
    out.messages = std::move(diag.messages);
    return out;
}

// The parser's context holds the lexer, the language whose characters its
// actions read, and the allocator of the values they take and give.
struct AffixReader::state {
    state(const LangTable& lang, FaultKnob faults) : parser(&data, &quiet) {
        data.lang = lang;
        parser.alloc.faults = faults;
    }
    Dropped quiet;
    AffixData data;
    AffixParser parser;

    // A copy of `text` as the actions take strings: theirs to free.
    char* heapcopy(const std::string& text) {
        auto* s = static_cast<char*>(parser.alloc.allocate(text.size() + 1));
        std::memcpy(s, text.c_str(), text.size() + 1);
        return s;
    }
    uint8_t* heapset(const ConditionSet& c) {
        auto* members = static_cast<uint8_t*>(parser.alloc.allocate(NCODES));
        std::memcpy(members, c.members.data(), NCODES);
        return members;
    }
};

AffixReader::AffixReader(const LangTable& lang, FaultKnob faults) : state_(std::make_unique<state>(lang, faults)) {}

AffixReader::~AffixReader() = default;

std::vector<AffixToken> AffixReader::tokens(const std::string& name, const std::string& text) {
    return withmemory([&] {
        AffixLexer& lexer = state_->parser.lexer;
        std::vector<AffixToken> out;
        if (!lexer.yyopentext(name, text))
            return out;
        for (;;) {
            AffixToken t;
            t.kind = lexer.yylex();
            t.start = static_cast<std::size_t>(lexer.tokenstart().offset);
            t.end = static_cast<std::size_t>(lexer.offset());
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
    });
}

ConditionSet AffixReader::stringcondition(const std::string& text) {
    return withmemory([&] { return setof(stringset(&state_->parser, state_->heapcopy(text))); });
}

ConditionSet AffixReader::dotcondition() {
    return withmemory([&] { return setof(dotset(&state_->parser)); });
}

bool AffixReader::rule(const std::vector<ConditionSet>& conditions, const std::string* strip, const std::string* add,
                       int flag, bool cross, StoredRule* out) {
    return withmemory([&] {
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
        out->strip = stored(r->stripstr.get(), r->striplen);
        out->add = stored(r->addstr.get(), r->addlen);
        out->flag = static_cast<uint16_t>(flag);
        out->cross = cross;
        out->condcount = r->condcount;
        std::memcpy(out->condmasks.data(), r->condmasks, NCODES);
        deleterule(r);
        return true;
    });
}

bool coversentirely(const EntryStore& store, const WordEntry& a, const WordEntry& b) {
    return acoversb(store, &a, &b) && issubset(&b, &a);
}

}  // namespace tabulon
