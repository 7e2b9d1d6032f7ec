#include "affix/affixtables.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <new>

#include "affix/affixparser.h"

namespace tabulon {

namespace {
// From the parser's allocator, so a rule record can run out of memory like any value.
AffixRule* newrule(AffixParser* p) {
    return new (p->alloc.allocate(sizeof(AffixRule))) AffixRule();
}

// Condition bit `bit` accepts the members of a plain set and their uppercase forms,
// or, for a complemented set, everything but the listed characters and their
// uppercase forms.
void markcondition(const LangTable& lang, AffixRule* r, const uint8_t* members, int complement, uint8_t bit) {
    for (int c = 0; c < NCODES; c++) {
        if (!members[c])
            continue;
        r->condmasks[c] |= bit;
        if (!complement)
            r->condmasks[lang.uppermap[c]] |= bit;
    }
    if (!complement)
        return;
    for (int c = 0; c < NCODES; c++) {
        if (!members[c])
            r->condmasks[lang.uppermap[c]] &= static_cast<uint8_t>(~bit);
    }
}
}  // namespace

void deleterule(AffixRule* r) {
    if (r == nullptr)
        return;
    r->~AffixRule();
    std::free(r);
}

AffixRule* noconditions(AffixParser* p) {
    return newrule(p);
}

AffixRule* firstcondition(AffixParser* p, uint8_t* members, int complement) {
    AffixRule* r = newrule(p);
    r->condcount = 1;
    markcondition(p->lang(), r, members, complement, 1);
    std::free(members);
    return r;
}

AffixRule* morecondition(AffixParser* p, AffixRule* r, uint8_t* members, int complement) {
    if (r->condcount == MAXCONDITIONS) {
        p->yyerror("Too many conditions;  8 maximum");
        r->condcount = MAXCONDITIONS - 1;
    }
    uint8_t bit = static_cast<uint8_t>(1 << r->condcount);
    r->condcount++;
    markcondition(p->lang(), r, members, complement, bit);
    std::free(members);
    return r;
}

ichar* affixstring(AffixParser* p, char* str) {
    IcharWord converted(p->lang(), str);
    std::size_t len = static_cast<std::size_t>(icharlen(converted.codes()));
    ichar* copy = static_cast<ichar*>(p->alloc.allocate((len + 1) * sizeof(ichar)));
    icharcpy(copy, converted.codes());
    std::free(str);
    return copy;
}

namespace {
// striplen and addlen are 16-bit: a longer string cannot be stored.
constexpr int MAXAFFIXSTRING = INT16_MAX;

int optlen(const ichar* str) {
    return str == nullptr ? 0 : icharlen(str);
}

// Stores an optional string of a rule in upper case.
void storestring(const LangTable& lang, std::unique_ptr<ichar[], FreeDeleter>& field, int16_t& len, ichar* str) {
    field.reset(str);
    len = static_cast<int16_t>(optlen(str));
    if (str != nullptr)
        upcase(lang, str);
}

bool acceptsall(const LangTable& lang, const AffixRule* r) {
    for (int c = 0; c < SET_SIZE + lang.nstringchars; c++) {
        if (!(r->condmasks[c] & 1))
            return false;
    }
    return true;
}
}  // namespace

AffixRule* finishrule(AffixParser* p, AffixRule* r, ichar* strip, ichar* add) {
    if (optlen(strip) > MAXAFFIXSTRING || optlen(add) > MAXAFFIXSTRING) {
        p->yyerror("Affix string too long");
        std::free(strip);
        std::free(add);
        deleterule(r);
        return nullptr;
    }
    storestring(p->lang(), r->stripstr, r->striplen, strip);
    storestring(p->lang(), r->addstr, r->addlen, add);
    if (r->condcount == 1 && acceptsall(p->lang(), r))
        r->condcount = 0;
    return r;
}

// A rule that finishrule refused (null) is left out of its flag definition.
void firstaffixrule(AffixParser* p, AffixRule* r) {
    p->flagrules.clear();
    moreaffixrule(p, r);
}

void moreaffixrule(AffixParser* p, AffixRule* r) {
    if (r == nullptr)
        return;
    p->flagrules.push_back(std::move(*r));
    deleterule(r);
}

void endflagdef(AffixParser* p, char* name, int crossproduct) {
    if (std::strlen(name) != 1)
        p->yyerror("Flag marker must be single character");
    for (AffixRule& r : p->flagrules) {
        r.flagbitno = static_cast<unsigned char>(name[0]);
        r.ruleflags = static_cast<uint16_t>(crossproduct);
    }
    std::free(name);
}

// A flag definition that recovery gave up on has no flag for its rules, so they
// are dropped rather than entered with a made-up one.
void abandonflagdef(AffixParser* p) {
    p->flagrules.clear();
}

namespace {
void appendpending(AffixParser* p) {
    for (AffixRule& r : p->flagrules)
        p->section.push_back(std::move(r));
    p->flagrules.clear();
}

// Hands the section over, in the order of `cmp`; rules that compare equal keep
// their file order, so the same affix file always gives the same hash file.
void endsection(AffixParser* p, std::vector<AffixRule>* table, int (*cmp)(const AffixRule*, const AffixRule*)) {
    std::stable_sort(p->section.begin(), p->section.end(),
                     [cmp](const AffixRule& a, const AffixRule& b) { return cmp(&a, &b) < 0; });
    table->assign(std::make_move_iterator(p->section.begin()), std::make_move_iterator(p->section.end()));
    p->section.clear();
}
}  // namespace

void firstflagdef(AffixParser* p) {
    p->section.clear();
    appendpending(p);
}

void moreflagdef(AffixParser* p) {
    appendpending(p);
}

void endprefixes(AffixParser* p) {
    endsection(p, &p->out->prefixes, precmp);
}

void endsuffixes(AffixParser* p) {
    endsection(p, &p->out->suffixes, sufcmp);
}

int sufcmp(const AffixRule* a, const AffixRule* b) {
    if (a->addlen == 0 || b->addlen == 0)
        return a->addlen - b->addlen;
    const ichar* ap = a->addstr.get() + a->addlen;
    const ichar* bp = b->addstr.get() + b->addlen;
    while (ap > a->addstr.get() && bp > b->addstr.get()) {
        --ap;
        --bp;
        if (*ap != *bp)
            return static_cast<int>(*ap) - static_cast<int>(*bp);
    }
    if (ap == a->addstr.get() && bp == b->addstr.get())
        return 0;
    return ap == a->addstr.get() ? -1 : 1;
}

int precmp(const AffixRule* a, const AffixRule* b) {
    if (a->addlen == 0 || b->addlen == 0)
        return a->addlen - b->addlen;
    return icharcmp(a->addstr.get(), b->addstr.get());
}

}  // namespace tabulon
