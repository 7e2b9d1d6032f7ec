// Actions of the header statements: character sets, wordchars and boundarychars,
// string characters and their alternate spellings, string types and the options.
#include <cstdlib>
#include <cstring>

#include "affixrule.h"
#include "lang/langtable.h"
#include "parse.h"
#include "parsealloc.h"
#include "registry.h"
#include "tabulon.h"

// Applies each parsed header statement to hashheader and builds the chartypes array of string
// types. Character statements mark, rank and case-pair single characters, while string character
// statements go through the registry and then link the new entry to its case partner or canonical
// spelling. A string type is built in the element at ctypenum: first suffix, further suffixes,
// then the name, which completes it. The statement functions take ownership of the heap strings
// and sets passed to them, freeing them or, for a type name, storing them.
stringtype* chartypes = nullptr;
int ctypenum = 0;
int ctypesize = 0;
// Bytes allocated for the suffix list now being built, not for all lists together.
int ctypechars = 0;

void resetstatements() {
    // Goes up to ctypesize, not ctypenum, because a type whose name has not arrived yet already
    // owns a suffix list. Unused elements hold null pointers, which free accepts.
    for (int i = 0; i < ctypesize; i++) {
        std::free(chartypes[i].type_name);
        std::free(chartypes[i].suffixlist);
    }
    std::free(chartypes);
    chartypes = nullptr;
    ctypenum = 0;
    ctypesize = 0;
    ctypechars = 0;
}

namespace {
// Covers all NCODES codes, string characters included, like the sets getrange builds, so both
// kinds can be passed on and freed the same way.
uint8_t* newset(int fill) {
    uint8_t* set = static_cast<uint8_t*>(parsemalloc(NCODES));
    std::memset(set, fill, NCODES);
    return set;
}

// The canonical string character spelled at the start of `str`, if any.
StringCharMatch leadingstringchar(const char* str) {
    if (!hashheader.strcharstart[static_cast<unsigned char>(str[0])])
        return {0, -1};
    return stringcharlen(hashheader, str);
}

// Ranks come from the counter that fillin also uses, so characters sort in the order in which
// statements introduce them. Ranking a character again replaces its earlier rank.
void rank(int c) {
    hashheader.sortrank[c] = static_cast<uint16_t>(hashheader.nextsortval++);
}

// Looks only at codes registered so far. A complemented range or a dot also sets the unused codes
// above them, and those must not count as string characters.
bool hasstringchar(const uint8_t* set) {
    if (set == nullptr)
        return false;
    for (int c = SET_SIZE; c < SET_SIZE + hashheader.nstringchars; c++) {
        if (set[c])
            return true;
    }
    return false;
}

// Where a character statement puts its marks, and what it says about string
// characters in its sets.
struct chartarget {
    uint8_t* marks;
    const char* stringcharmessage;
};

chartarget targetof(int boundary) {
    if (boundary)
        return {hashheader.boundarychars, "boundarychars statement may not specify string characters"};
    return {hashheader.wordchars, "wordchars statement may not specify string characters"};
}

// Used when a statement gives a single set: its characters have no case, so the case flags and
// maps are left alone.
void markandrank(uint8_t* marks, const uint8_t* set) {
    for (int c = 0; c < SET_SIZE; c++) {
        if (set[c]) {
            marks[c] = 1;
            rank(c);
        }
    }
}

void markcases(uint8_t* marks, const uint8_t* lower, const uint8_t* upper) {
    for (int c = 0; c < SET_SIZE; c++) {
        if (lower[c] || upper[c])
            marks[c] = 1;
        if (lower[c])
            hashheader.lowerflags[c] = 1;
        if (upper[c])
            hashheader.upperflags[c] = 1;
    }
}

// Pairs the n-th member of `lower` with the n-th member of `upper`, both in code
// order; the uppercase letter ranks just before its lowercase partner.
void paircases(const uint8_t* lower, const uint8_t* upper) {
    // j only moves forward, which keeps the pairing in step. For lower {a, b} and upper {A, B} the
    // ranks are handed out in the order A, a, B, b.
    int j = 0;
    for (int c = 0; c < SET_SIZE; c++) {
        if (!lower[c])
            continue;
        while (j < SET_SIZE && !upper[j])
            j++;
        // The uppercase set has run out, so each remaining lowercase member prints its own message
        // and gets neither rank nor mapping.
        if (j >= SET_SIZE) {
            yyerror("Unmatched charset lengths");
            continue;
        }
        // Code 0 ends every string, so a letter cased to 0 would cut each word it
        // appears in (and the stored spelling would no longer hash to its slot):
        // such a pair keeps its ranks but gets no mapping.
        if ((c == 0) == (j == 0)) {
            hashheader.lowermap[j] = static_cast<uint16_t>(c);
            hashheader.uppermap[c] = static_cast<uint16_t>(j);
        }
        rank(j);
        rank(c);
        j++;
    }
    // Members still left in the uppercase set have no partner; each is reported once.
    for (; j < SET_SIZE; j++) {
        if (upper[j])
            yyerror("Unmatched charset lengths");
    }
}
}  // namespace

uint8_t* dotset() {
    return newset(1);
}

// Turns one word into a one-member set, preferring a string character over its first byte.
// Trailing text is reported but does not stop the parse: "ab" with no matching string character
// prints the message and yields {a}.
uint8_t* stringset(char* str) {
    uint8_t* set = newset(0);
    std::size_t len = std::strlen(str);
    StringCharMatch m = leadingstringchar(str);
    if (m.len > 0) {
        set[SET_SIZE + m.index] = 1;
        if (static_cast<std::size_t>(m.len) != len)
            yyerror("Single characters must be separated by a blank");
    } else {
        if (len != 1)
            yyerror("Single characters must be separated by a blank");
        set[static_cast<unsigned char>(str[0])] = 1;
    }
    std::free(str);
    return set;
}

void charstatement(int boundary, uint8_t* set1, uint8_t* set2) {
    chartarget target = targetof(boundary);
    // The message does not end the statement. The loops below stop at SET_SIZE, so string
    // characters are ignored and the single characters still take effect.
    if (hasstringchar(set1) || hasstringchar(set2))
        yyerror(target.stringcharmessage);
    if (set2 == nullptr) {
        markandrank(target.marks, set1);
    } else {
        markcases(target.marks, set1, set2);
        paircases(set1, set2);
    }
    std::free(set1);
    std::free(set2);
}

namespace {
void registerpair(const char* lower, const char* upper) {
    int u = addstringchar(upper, 0, 1);
    if (u < 0)
        return;
    int l = addstringchar(lower, 1, 0);
    if (l < 0)
        return;
    // Inserting the lowercase form at or below the uppercase one moved the latter up. With the
    // uppercase form at 260 and the lowercase one inserted at 258, the uppercase form is now 261.
    if (u >= l)
        u++;
    hashheader.lowermap[u] = static_cast<uint16_t>(l);
    hashheader.uppermap[l] = static_cast<uint16_t>(u);
}
}  // namespace

void stringcharstatement(char* lower, char* upper) {
    if (upper == nullptr) {
        if (stringcharcheck(lower))
            addstringchar(lower, 0, 0);
    } else if (std::strlen(lower) != std::strlen(upper)) {
        yyerror("Upper and lower versions of string character must be same length");
    } else if (stringcharcheck(lower)) {
        registerpair(lower, upper);
    }
    std::free(lower);
    std::free(upper);
}

namespace {
void growchartypes() {
    std::size_t bytes = static_cast<std::size_t>(ctypesize + 10) * sizeof(stringtype);
    chartypes = static_cast<stringtype*>(ctypesize == 0 ? parsemalloc(bytes)
                                                        : parserealloc(chartypes, bytes));
    // Cleared so that a reset can free every element, finished or not.
    std::memset(chartypes + ctypesize, 0, 10 * sizeof(stringtype));
    ctypesize += 10;
}

// Offset of the empty string that ends a suffix list.
std::size_t suffixlistend(const char* list) {
    const char* p = list;
    while (*p != 0)
        p += std::strlen(p) + 1;
    return static_cast<std::size_t>(p - list);
}
}  // namespace

void firstfilesuffix(char* suffix) {
    if (ctypenum >= ctypesize)
        growchartypes();
    int len = static_cast<int>(std::strlen(suffix));
    // Leaves room for ten suffixes of this length plus the empty string that ends the list. For
    // ".tex" that is 5 * 10 + 1 = 51 bytes.
    ctypechars = (len + 1) * 10 + 1;
    char* list = static_cast<char*>(parsemalloc(static_cast<std::size_t>(ctypechars)));
    chartypes[ctypenum].suffixlist = list;
    std::memcpy(list, suffix, static_cast<std::size_t>(len) + 1);
    list[len + 1] = 0;
    std::free(suffix);
}

void morefilesuffix(char* suffix) {
    char*& list = chartypes[ctypenum].suffixlist;
    // The new suffix overwrites the empty string that ended the list, and a new one is written
    // behind it.
    std::size_t used = suffixlistend(list);
    std::size_t len = std::strlen(suffix);
    // The last byte written is at used + len + 1, which must stay below ctypechars. With 51 bytes,
    // ten four-letter suffixes fill the list (used = 50); an eleventh needs index 55, so the list
    // grows to 101.
    if (static_cast<std::size_t>(ctypechars) <= used + len + 1) {
        ctypechars += static_cast<int>(len + 1) * 10;
        list = static_cast<char*>(parserealloc(list, static_cast<std::size_t>(ctypechars)));
    }
    std::memcpy(list + used, suffix, len + 1);
    list[used + len + 1] = 0;
    std::free(suffix);
}

// Completes the type begun by firstfilesuffix. The name is kept, not copied, and raising ctypenum
// makes the next first suffix start a new element.
void stringtypename(char* name) {
    chartypes[ctypenum].type_name = name;
    ctypenum++;
    hashheader.nstringtypes = ctypenum;
}

namespace {
int countdups(int canon) {
    int count = 0;
    for (int i = 0; i < hashheader.nstringchars; i++) {
        if (hashheader.strchardup[i] == canon)
            count++;
    }
    return count;
}

void registeralternate(const char* alt, int canon) {
    int k = addstringchar(alt, 0, 0) - SET_SIZE;
    // A refused registration returns -1, which is still negative after the subtraction.
    if (k < 0)
        return;
    // The canonical index was looked up before the insertion, so it is corrected if its entry
    // moved up.
    if (canon >= k)
        canon++;
    hashheader.strchardup[k] = static_cast<int8_t>(canon);
    // The count includes the canonical entry, which names itself, and the new one. With two string
    // types defined, a first alternate gives a count of 2 and gets number 1.
    int count = countdups(canon);
    if (count != hashheader.nstringtypes)
        yyerror("Alternate string character was already defined");
    hashheader.strchardupno[k] = static_cast<int8_t>(count - 1);
}
}  // namespace

void altstringcharstatement(char* alt, char* canon) {
    if (stringcharcheck(alt)) {
        StringCharMatch m = leadingstringchar(canon);
        if (m.len > 0)
            registeralternate(alt, m.index);
        else
            yyerror("No such string character");
    }
    std::free(alt);
    std::free(canon);
}

namespace {
// Copies `str` into a fixed field when it has exactly the field's length.
void setfixedfield(char* field, std::size_t size, char* str, const char* message) {
    if (std::strlen(str) == size)
        std::memcpy(field, str, size);
    else
        yyerror(message);
    std::free(str);
}
}  // namespace

void nroffstatement(char* str) {
    setfixedfield(hashheader.nroffchars, sizeof hashheader.nroffchars, str,
                  "Incorrect character count in nroffchars statement");
}

void texstatement(char* str) {
    setfixedfield(hashheader.texchars, sizeof hashheader.texchars, str,
                  "Incorrect character count in TeXchars statement");
}

void flagmarkerstatement(char* str) {
    setfixedfield(&hashheader.flagmarker, 1, str, "Flag marker must be single character");
}

void compoundstatement(int on) {
    hashheader.nocompound = on ? 0 : 1;
}

void allaffixesstatement(int on) {
    hashheader.allaffixesflag = on ? 1 : 0;
}

namespace {
bool endswith(const char* name, std::size_t namelen, const char* suffix) {
    std::size_t len = std::strlen(suffix);
    // The length test comes first so that the offset cannot be negative. For "paper.tex" and
    // ".tex" the comparison starts at 9 - 4 = 5.
    return namelen >= len && std::strcmp(name + namelen - len, suffix) == 0;
}

bool listmatches(const char* list, const char* name) {
    std::size_t namelen = std::strlen(name);
    for (const char* cp = list; *cp != 0; cp += std::strlen(cp) + 1) {
        if (endswith(name, namelen, cp))
            return true;
    }
    return false;
}
}  // namespace

// Types are tried in definition order and the first match wins. A nonzero searchnames compares the
// whole type name; otherwise name is a file name tested against each suffix list. It reads
// chartypes up to nstringtypes, so the two must describe the same types.
int findfiletype(const char* name, int searchnames) {
    for (int i = 0; i < hashheader.nstringtypes; i++) {
        if (searchnames ? std::strcmp(name, chartypes[i].type_name) == 0
                        : listmatches(chartypes[i].suffixlist, name))
            return i;
    }
    return -1;
}
