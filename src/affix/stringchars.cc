/*
 * Keeps the string character table sorted while spellings are added one at a time. An insertion
 * finds the slot, corrects the indexes and codes that refer to moved entries, shifts the tail up
 * and fills the gap. A character's code is SET_SIZE plus its index, so a code obtained earlier
 * goes stale once something is inserted at or before it.
 */
#include "affix/stringchars.h"

#include <cstring>

#include "affix/affixparser.h"

namespace tabulon {

bool stringcharcheck(AffixParser* p, const char* text) {
    std::size_t len = std::strlen(text);
    // A length of exactly MAXSTRINGCHARLEN passes. The limit matters because fillin copies with
    // strcpy, which checks no bounds.
    if (len > static_cast<std::size_t>(MAXSTRINGCHARLEN)) {
        p->yyerror("String character is too long");
        return false;
    }
    if (len == 0) {
        p->yyerror("String character must have nonzero length");
        return false;
    }
    if (p->lang().nstringchars >= MAXSTRINGCHARS) {
        p->yyerror("Too many string characters");
        return false;
    }
    return true;
}

int stringcharcmp(const char* a, const char* b) {
    const signed char* sa = reinterpret_cast<const signed char*>(a);
    const signed char* sb = reinterpret_cast<const signed char*>(b);
    // Signed bytes put 0x80 and above before ASCII: 0xC3 counts as -61, 'a' as 97. The terminator
    // counts as 0, so "a" sorts before "ab" but after "a" followed by 0xC3.
    while (*sa != 0 && *sa == *sb) {
        sa++;
        sb++;
    }
    return *sa - *sb;
}

namespace {
// Index of the first entry that sorts after `text`; equal spellings stay in front.
int insertposition(const LangTable& h, const char* text) {
    int n = h.nstringchars;
    for (int k = 0; k < n; k++) {
        if (stringcharcmp(h.strchartext[k], text) > 0)
            return k;
    }
    return n;
}

// A code at or behind the inserted one moves up with its character.
uint16_t movedcode(uint16_t code, int c) {
    return code >= c ? static_cast<uint16_t>(code + 1) : code;
}

void renumberdups(LangTable& h, int k) {
    // Entries in front of k may refer to ones behind it, so the whole table is walked. With k = 2
    // a stored 3 becomes 4 and a 1 stays.
    for (int i = h.nstringchars - 1; i >= 0; i--) {
        if (h.strchardup[i] >= k)
            h.strchardup[i]++;
    }
}

void renumbermapsbefore(LangTable& h, int c) {
    // These characters keep their codes, but their case partners may lie in the part that moves.
    for (int x = SET_SIZE; x < c; x++) {
        h.lowermap[x] = movedcode(h.lowermap[x], c);
        h.uppermap[x] = movedcode(h.uppermap[x], c);
    }
}

// Moves string character code x (index x - 256) one place up.
void moveup(LangTable& h, int x, int c) {
    int i = x - SET_SIZE;
    std::strcpy(h.strchartext[i + 1], h.strchartext[i]);
    h.lowerflags[x + 1] = h.lowerflags[x];
    h.upperflags[x + 1] = h.upperflags[x];
    h.wordchars[x + 1] = h.wordchars[x];
    h.boundarychars[x + 1] = h.boundarychars[x];
    h.lowermap[x + 1] = movedcode(h.lowermap[x], c);
    h.uppermap[x + 1] = movedcode(h.uppermap[x], c);
    // The rank travels unchanged, since it follows the order of registration and not the position
    // in the table.
    h.sortrank[x + 1] = h.sortrank[x];
    h.strchardup[i + 1] = h.strchardup[i];
    h.strchardupno[i + 1] = h.strchardupno[i];
}

void fillin(LangTable& h, int k, const char* text, int lowerflag, int upperflag) {
    int c = SET_SIZE + k;
    std::strcpy(h.strchartext[k], text);
    h.lowerflags[c] = static_cast<uint8_t>(lowerflag);
    h.upperflags[c] = static_cast<uint8_t>(upperflag);
    h.wordchars[c] = 1;
    h.boundarychars[c] = 0;
    h.sortrank[c] = static_cast<uint16_t>(h.nextsortval++);
    h.lowermap[c] = static_cast<uint16_t>(c);
    h.uppermap[c] = static_cast<uint16_t>(c);
    // The new entry starts as its own canonical spelling, just as its case maps point to itself.
    h.strchardup[k] = static_cast<int8_t>(k);
    h.strchardupno[k] = 0;
    h.strcharstart[static_cast<unsigned char>(text[0])] = 1;
}
}  // namespace

int addstringchar(AffixParser* p, const char* str, int lowerflag, int upperflag) {
    if (!stringcharcheck(p, str))
        return -1;
    LangTable& h = p->lang();
    int k = insertposition(h, str);
    int c = SET_SIZE + k;
    renumberdups(h, k);
    renumbermapsbefore(h, c);
    // Runs from the top down so that no entry is overwritten before it is copied: with three
    // entries and k = 1, code 258 goes to 259, then 257 to 258.
    for (int x = SET_SIZE - 1 + h.nstringchars; x >= c; x--)
        moveup(h, x, c);
    fillin(h, k, str, lowerflag, upperflag);
    // Counted last, because the steps above need the old number of entries.
    h.nstringchars++;
    return c;
}

}  // namespace tabulon
