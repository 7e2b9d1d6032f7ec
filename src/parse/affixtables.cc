// Actions of the prefixes and suffixes sections: one record per rule line, the
// rules of a flag definition, the rules of a section, and their final order.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "affixrule.h"
#include "lang/langtable.h"
#include "parse.h"
#include "parsealloc.h"
#include "tabulon.h"

affixrule* curents = nullptr;
int centnum = 0;
int centsize = 0;
affixrule* table = nullptr;
int tblnum = 0;
int tblsize = 0;
affixrule* pflaglist = nullptr;
int numpflags = 0;
affixrule* sflaglist = nullptr;
int numsflags = 0;

namespace {
void freestrings(affixrule* rules, int count) {
    for (int i = 0; i < count; i++) {
        std::free(rules[i].stripstr);
        std::free(rules[i].addstr);
    }
}

void freerules(affixrule*& rules, int count) {
    if (rules != nullptr)
        freestrings(rules, count);
    std::free(rules);
    rules = nullptr;
}
}  // namespace

void resetaffixtables() {
    freerules(curents, centnum);
    freerules(table, tblnum);
    freerules(pflaglist, numpflags);
    freerules(sflaglist, numsflags);
    centnum = centsize = 0;
    tblnum = tblsize = 0;
    numpflags = numsflags = 0;
}

namespace {
affixrule* newrule() {
    affixrule* r = static_cast<affixrule*>(parsemalloc(sizeof(affixrule)));
    std::memset(r, 0, sizeof *r);
    return r;
}

// Condition bit `bit` accepts the members of a plain set and their uppercase forms,
// or, for a complemented set, everything but the listed characters and their
// uppercase forms.
void markcondition(affixrule* r, const uint8_t* members, int complement, uint8_t bit) {
    for (int c = 0; c < NCODES; c++) {
        if (!members[c])
            continue;
        r->condmasks[c] |= bit;
        if (!complement)
            r->condmasks[hashheader.uppermap[c]] |= bit;
    }
    if (!complement)
        return;
    for (int c = 0; c < NCODES; c++) {
        if (!members[c])
            r->condmasks[hashheader.uppermap[c]] &= static_cast<uint8_t>(~bit);
    }
}
}  // namespace

affixrule* noconditions() {
    return newrule();
}

affixrule* firstcondition(uint8_t* members, int complement) {
    affixrule* r = newrule();
    r->condcount = 1;
    markcondition(r, members, complement, 1);
    std::free(members);
    return r;
}

affixrule* morecondition(affixrule* r, uint8_t* members, int complement) {
    if (r->condcount == MAXCONDITIONS) {
        yyerror("Too many conditions;  8 maximum");
        r->condcount = MAXCONDITIONS - 1;
    }
    uint8_t bit = static_cast<uint8_t>(1 << r->condcount);
    r->condcount++;
    markcondition(r, members, complement, bit);
    std::free(members);
    return r;
}

ichar* affixstring(char* str) {
    IcharWord converted(hashheader, str);
    std::size_t len = static_cast<std::size_t>(icharlen(converted.codes()));
    ichar* copy = static_cast<ichar*>(parsemalloc((len + 1) * sizeof(ichar)));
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
void storestring(ichar*& field, int16_t& len, ichar* str) {
    field = str;
    len = static_cast<int16_t>(optlen(str));
    if (str != nullptr)
        upcase(hashheader, str);
}

bool acceptsall(const affixrule* r) {
    for (int c = 0; c < SET_SIZE + hashheader.nstringchars; c++) {
        if (!(r->condmasks[c] & 1))
            return false;
    }
    return true;
}
}  // namespace

affixrule* finishrule(affixrule* r, ichar* strip, ichar* add) {
    if (optlen(strip) > MAXAFFIXSTRING || optlen(add) > MAXAFFIXSTRING) {
        yyerror("Affix string too long");
        std::free(strip);
        std::free(add);
        std::free(r);
        return nullptr;
    }
    storestring(r->stripstr, r->striplen, strip);
    storestring(r->addstr, r->addlen, add);
    if (r->condcount == 1 && acceptsall(r))
        r->condcount = 0;
    return r;
}

// A rule that finishrule refused (null) is left out of its flag definition.
void firstaffixrule(affixrule* r) {
    if (r == nullptr) {
        centnum = 0;
        return;
    }
    if (centsize == 0) {
        curents = static_cast<affixrule*>(parsemalloc(10 * sizeof(affixrule)));
        centsize = 10;
    }
    curents[0] = *r;
    centnum = 1;
    std::free(r);
}

void moreaffixrule(affixrule* r) {
    if (r == nullptr)
        return;
    if (centnum >= centsize) {
        centsize += 10;
        curents = static_cast<affixrule*>(
            parserealloc(curents, static_cast<std::size_t>(centsize) * sizeof(affixrule)));
    }
    curents[centnum++] = *r;
    std::free(r);
}

void endflagdef(char* name, int crossproduct) {
    if (std::strlen(name) != 1)
        yyerror("Flag marker must be single character");
    for (int i = 0; i < centnum; i++) {
        curents[i].flagbitno = static_cast<unsigned char>(name[0]);
        curents[i].ruleflags = static_cast<uint16_t>(crossproduct);
    }
    std::free(name);
}

// A flag definition that recovery gave up on has no flag for its rules, so they
// are dropped rather than entered with a made-up one.
void abandonflagdef() {
    freestrings(curents, centnum);
    centnum = 0;
}

namespace {
void appendpending() {
    // curents may not exist yet: a definition abandoned before its first rule.
    for (int i = 0; i < centnum; i++)
        table[tblnum++] = curents[i];
    centnum = 0;
}
}  // namespace

void firstflagdef() {
    tblsize = centnum + 10;
    table = static_cast<affixrule*>(parsemalloc(static_cast<std::size_t>(tblsize) * sizeof(affixrule)));
    tblnum = 0;
    appendpending();
}

void moreflagdef() {
    if (tblsize <= tblnum + centnum) {
        tblsize = tblnum + centnum + 10;
        table = static_cast<affixrule*>(
            parserealloc(table, static_cast<std::size_t>(tblsize) * sizeof(affixrule)));
    }
    appendpending();
}

namespace {
// Hands the section's table over, in the order of `cmp`; rules that compare equal
// keep their file order, so the same affix file always gives the same hash file.
void endsection(affixrule*& list, int& num, int (*cmp)(const affixrule*, const affixrule*)) {
    std::stable_sort(table, table + tblnum,
                     [cmp](const affixrule& a, const affixrule& b) { return cmp(&a, &b) < 0; });
    list = table;
    num = tblnum;
    table = nullptr;
    tblnum = 0;
    tblsize = 0;
}
}  // namespace

void endprefixes() {
    endsection(pflaglist, numpflags, precmp);
}

void endsuffixes() {
    endsection(sflaglist, numsflags, sufcmp);
}

int sufcmp(const affixrule* a, const affixrule* b) {
    if (a->addlen == 0 || b->addlen == 0)
        return a->addlen - b->addlen;
    const ichar* ap = a->addstr + a->addlen;
    const ichar* bp = b->addstr + b->addlen;
    while (ap > a->addstr && bp > b->addstr) {
        --ap;
        --bp;
        if (*ap != *bp)
            return static_cast<int>(*ap) - static_cast<int>(*bp);
    }
    if (ap == a->addstr && bp == b->addstr)
        return 0;
    return ap == a->addstr ? -1 : 1;
}

int precmp(const affixrule* a, const affixrule* b) {
    if (a->addlen == 0 || b->addlen == 0)
        return a->addlen - b->addlen;
    return icharcmp(a->addstr, b->addstr);
}
