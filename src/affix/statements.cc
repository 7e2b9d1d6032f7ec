/*
 * Carries out the character, string-character, string-type and option statements of an affix file,
 * mostly by writing into the LangTable that p->lang() returns. Actions that receive strings or
 * sets free them before returning. Problems go to yyerror and the parse continues, so a faulty
 * statement may still be partly applied. The order of statements matters: sort ranks come from a
 * running counter, adding a string character can renumber others, and alternates are checked
 * against the number of string types named so far.
 */
#include "affix/statements.h"

#include <cstdlib>
#include <cstring>

#include "affix/affixparser.h"
#include "affix/stringchars.h"
#include "lang/ichar.h"

namespace tabulon {

namespace {
// Never returns null, because the parser's allocator reports a lack of memory and ends the run.
// The set is released with std::free.
uint8_t* newset(AffixParser* p, int fill) {
    uint8_t* set = static_cast<uint8_t*>(p->alloc.allocate(NCODES));
    std::memset(set, fill, NCODES);
    return set;
}

// The canonical string character spelled at the start of `str`, if any.
StringCharMatch leadingstringchar(const LangTable& lang, const char* str) {
    if (!lang.strcharstart[static_cast<unsigned char>(str[0])])
        return {0, -1};
    return stringcharlen(lang, str);
}

// The order of calls is the sort order. A character ranked a second time takes the new, later
// value.
void rank(LangTable& lang, int c) {
    lang.sortrank[c] = static_cast<uint16_t>(lang.nextsortval++);
}

bool hasstringchar(const LangTable& lang, const uint8_t* set) {
    if (set == nullptr)
        return false;
    // Codes from SET_SIZE up stand for string characters, and only the first nstringchars of them
    // are in use. A set from dotset is 1 everywhere, so it counts as holding string characters
    // once one has been defined.
    for (int c = SET_SIZE; c < SET_SIZE + lang.nstringchars; c++) {
        if (set[c])
            return true;
    }
    return false;
}

// Where a character statement puts its marks, and what it says about string
// characters in its sets.
struct CharTarget {
    uint8_t* marks;
    const char* stringcharmessage;
};

CharTarget targetof(LangTable& lang, int boundary) {
    if (boundary)
        return {lang.boundarychars, "boundarychars statement may not specify string characters"};
    return {lang.wordchars, "wordchars statement may not specify string characters"};
}

void markandrank(LangTable& lang, uint8_t* marks, const uint8_t* set) {
    for (int c = 0; c < SET_SIZE; c++) {
        if (set[c]) {
            marks[c] = 1;
            rank(lang, c);
        }
    }
}

void markcases(LangTable& lang, uint8_t* marks, const uint8_t* lower, const uint8_t* upper) {
    for (int c = 0; c < SET_SIZE; c++) {
        if (lower[c] || upper[c])
            marks[c] = 1;
        if (lower[c])
            lang.lowerflags[c] = 1;
        if (upper[c])
            lang.upperflags[c] = 1;
    }
}

// Pairs the n-th member of `lower` with the n-th member of `upper`, both in code
// order; the uppercase letter ranks just before its lowercase partner.
void paircases(AffixParser* p, const uint8_t* lower, const uint8_t* upper) {
    LangTable& lang = p->lang();
    // j keeps its place between rounds, so an uppercase member is used only once. With lower {a,
    // b} and upper {A, B}, a (97) meets A (65), the search resumes at 66 and b meets B; the ranks
    // go out in the order A, a, B, b.
    int j = 0;
    for (int c = 0; c < SET_SIZE; c++) {
        if (!lower[c])
            continue;
        while (j < SET_SIZE && !upper[j])
            j++;
        // A lowercase member left without a partner is reported and gets neither rank nor mapping
        // here, though markcases has already marked it.
        if (j >= SET_SIZE) {
            p->yyerror("Unmatched charset lengths");
            continue;
        }
        // Code 0 ends every string, so a letter cased to 0 would cut each word it
        // appears in (and the stored spelling would no longer hash to its slot):
        // such a pair keeps its ranks but gets no mapping.
        if ((c == 0) == (j == 0)) {
            lang.lowermap[j] = static_cast<uint16_t>(c);
            lang.uppermap[c] = static_cast<uint16_t>(j);
        }
        rank(lang, j);
        rank(lang, c);
        j++;
    }
    for (; j < SET_SIZE; j++) {
        if (upper[j])
            p->yyerror("Unmatched charset lengths");
    }
}
}  // namespace

uint8_t* dotset(AffixParser* p) {
    return newset(p, 1);
}

uint8_t* stringset(AffixParser* p, char* str) {
    uint8_t* set = newset(p, 0);
    std::size_t len = std::strlen(str);
    StringCharMatch m = leadingstringchar(p->lang(), str);
    // A string character takes precedence over the single byte it starts with. Text after the
    // first character is reported, but the set is still returned with that character marked.
    if (m.len > 0) {
        set[SET_SIZE + m.index] = 1;
        if (static_cast<std::size_t>(m.len) != len)
            p->yyerror("Single characters must be separated by a blank");
    } else {
        if (len != 1)
            p->yyerror("Single characters must be separated by a blank");
        set[static_cast<unsigned char>(str[0])] = 1;
    }
    std::free(str);
    return set;
}

void charstatement(AffixParser* p, int boundary, uint8_t* set1, uint8_t* set2) {
    LangTable& lang = p->lang();
    CharTarget target = targetof(lang, boundary);
    // This only reports: the work goes on, and because the marking loops stop at SET_SIZE, string
    // characters in the sets have no effect.
    if (hasstringchar(lang, set1) || hasstringchar(lang, set2))
        p->yyerror(target.stringcharmessage);
    if (set2 == nullptr) {
        markandrank(lang, target.marks, set1);
    } else {
        markcases(lang, target.marks, set1, set2);
        paircases(p, set1, set2);
    }
    std::free(set1);
    std::free(set2);
}

namespace {
void registerpair(AffixParser* p, const char* lower, const char* upper) {
    int u = addstringchar(p, upper, 0, 1);
    if (u < 0)
        return;
    int l = addstringchar(p, lower, 1, 0);
    if (l < 0)
        return;
    // Adding the lowercase form can move the uppercase one. If upper went to SET_SIZE + 4 and
    // lower then lands on SET_SIZE + 2, upper is now at SET_SIZE + 5.
    if (u >= l)
        u++;
    p->lang().lowermap[u] = static_cast<uint16_t>(l);
    p->lang().uppermap[l] = static_cast<uint16_t>(u);
}
}  // namespace

void stringcharstatement(AffixParser* p, char* lower, char* upper) {
    if (upper == nullptr) {
        if (stringcharcheck(p, lower))
            addstringchar(p, lower, 0, 0);
    } else if (std::strlen(lower) != std::strlen(upper)) {
        p->yyerror("Upper and lower versions of string character must be same length");
    } else if (stringcharcheck(p, lower)) {
        registerpair(p, lower, upper);
    }
    std::free(lower);
    std::free(upper);
}

// An empty suffix would end the list as the hash file stores it, so it is left out.
void firstfilesuffix(AffixParser* p, char* suffix) {
    // Starting afresh drops suffixes left from a list whose name was never read, for example after
    // a syntax error.
    p->pendingtype = StringType{};
    morefilesuffix(p, suffix);
}

void morefilesuffix(AffixParser* p, char* suffix) {
    if (suffix[0] != 0)
        p->pendingtype.suffixes.emplace_back(suffix);
    std::free(suffix);
}

void stringtypename(AffixParser* p, char* name) {
    p->pendingtype.name = name;
    std::free(name);
    p->out->stringtypes.push_back(std::move(p->pendingtype));
    // A moved-from value has unspecified contents, so the pending type is reset explicitly.
    p->pendingtype = StringType{};
    p->lang().nstringtypes = static_cast<int32_t>(p->out->stringtypes.size());
}

namespace {
int countdups(const LangTable& lang, int canon) {
    int count = 0;
    for (int i = 0; i < lang.nstringchars; i++) {
        if (lang.strchardup[i] == canon)
            count++;
    }
    return count;
}

void registeralternate(AffixParser* p, const char* alt, int canon) {
    int k = addstringchar(p, alt, 0, 0) - SET_SIZE;
    if (k < 0)
        return;
    // canon was looked up before the insertion, so it moves up when the alternate lands at or
    // below it: canon 3 with k 2 becomes 4.
    if (canon >= k)
        canon++;
    LangTable& lang = p->lang();
    lang.strchardup[k] = static_cast<int8_t>(canon);
    // The new entry is linked first so that it is counted too. With two string types named so far
    // the count must be 2, and the entry gets number 1; on another count the message is printed
    // and the number is stored all the same.
    int count = countdups(lang, canon);
    if (count != lang.nstringtypes)
        p->yyerror("Alternate string character was already defined");
    lang.strchardupno[k] = static_cast<int8_t>(count - 1);
}
}  // namespace

void altstringcharstatement(AffixParser* p, char* alt, char* canon) {
    if (stringcharcheck(p, alt)) {
        StringCharMatch m = leadingstringchar(p->lang(), canon);
        if (m.len > 0)
            registeralternate(p, alt, m.index);
        else
            p->yyerror("No such string character");
    }
    std::free(alt);
    std::free(canon);
}

namespace {
// Copies `str` into a fixed field when it has exactly the field's length.
void setfixedfield(AffixParser* p, char* field, std::size_t size, char* str, const char* message) {
    // The bytes are copied without a terminating zero, so the field is not a C string. A wrong
    // length leaves its earlier contents in place.
    if (std::strlen(str) == size)
        std::memcpy(field, str, size);
    else
        p->yyerror(message);
    std::free(str);
}
}  // namespace

void nroffstatement(AffixParser* p, char* str) {
    setfixedfield(p, p->lang().nroffchars, sizeof p->lang().nroffchars, str,
                  "Incorrect character count in nroffchars statement");
}

void texstatement(AffixParser* p, char* str) {
    setfixedfield(p, p->lang().texchars, sizeof p->lang().texchars, str,
                  "Incorrect character count in TeXchars statement");
}

void flagmarkerstatement(AffixParser* p, char* str) {
    setfixedfield(p, &p->lang().flagmarker, 1, str, "Flag marker must be single character");
}

void compoundstatement(AffixParser* p, int on) {
    // The table stores the opposite sense: "on" clears nocompound.
    p->lang().nocompound = on ? 0 : 1;
}

void allaffixesstatement(AffixParser* p, int on) {
    p->lang().allaffixesflag = on ? 1 : 0;
}

}  // namespace tabulon
