// The string character registry: inserts spellings into the sorted string character
// table and renumbers every index and code that an insertion moves.
#include "registry.h"

#include <cstring>

#include "lang/langtable.h"
#include "parse.h"
#include "tabulon.h"

// Keeps the string characters in hashheader sorted by spelling, the entry at index k owning code
// SET_SIZE + k. A registration checks the spelling, finds its slot, corrects stored indexes and
// codes, shifts the later entries up, fills the gap and then raises nstringchars. An insertion can
// move existing characters, so a caller holding an index or code from before it must correct that
// value itself, as registerpair and registeralternate do.
bool stringcharcheck(const char* text) {
    std::size_t len = std::strlen(text);
    if (len > static_cast<std::size_t>(MAXSTRINGCHARLEN)) {
        yyerror("String character is too long");
        return false;
    }
    if (len == 0) {
        yyerror("String character must have nonzero length");
        return false;
    }
    if (hashheader.nstringchars >= MAXSTRINGCHARS) {
        yyerror("Too many string characters");
        return false;
    }
    return true;
}

// Compares bytes as signed values, which fixes the table order: byte 0xE9 counts as -23 and so
// sorts before 'a' (97).
int stringcharcmp(const char* a, const char* b) {
    const signed char* sa = reinterpret_cast<const signed char*>(a);
    const signed char* sb = reinterpret_cast<const signed char*>(b);
    while (*sa != 0 && *sa == *sb) {
        sa++;
        sb++;
    }
    return *sa - *sb;
}

namespace {
// Index of the first entry that sorts after `text`; equal spellings stay in front.
int insertposition(const char* text) {
    int n = hashheader.nstringchars;
    for (int k = 0; k < n; k++) {
        if (stringcharcmp(hashheader.strchartext[k], text) > 0)
            return k;
    }
    return n;
}

// A code at or behind the inserted one moves up with its character.
uint16_t movedcode(uint16_t code, int c) {
    return code >= c ? static_cast<uint16_t>(code + 1) : code;
}

// Must run before the entries move, since moveup copies strchardup as it stands. An entry at k
// that names itself holds k + 1 by the time it lands there.
void renumberdups(int k) {
    for (int i = hashheader.nstringchars - 1; i >= 0; i--) {
        if (hashheader.strchardup[i] >= k)
            hashheader.strchardup[i]++;
    }
}

// Covers only the string characters that stay in place; moveup corrects the maps of the others.
// Single characters need no pass, because paircases maps them only to each other.
void renumbermapsbefore(int c) {
    for (int x = SET_SIZE; x < c; x++) {
        hashheader.lowermap[x] = movedcode(hashheader.lowermap[x], c);
        hashheader.uppermap[x] = movedcode(hashheader.uppermap[x], c);
    }
}

// Moves string character code x (index x - 256) one place up.
void moveup(int x, int c) {
    LangTable& h = hashheader;
    int i = x - SET_SIZE;
    std::strcpy(h.strchartext[i + 1], h.strchartext[i]);
    h.lowerflags[x + 1] = h.lowerflags[x];
    h.upperflags[x + 1] = h.upperflags[x];
    h.wordchars[x + 1] = h.wordchars[x];
    h.boundarychars[x + 1] = h.boundarychars[x];
    h.lowermap[x + 1] = movedcode(h.lowermap[x], c);
    h.uppermap[x + 1] = movedcode(h.uppermap[x], c);
    h.sortrank[x + 1] = h.sortrank[x];
    h.strchardup[i + 1] = h.strchardup[i];
    h.strchardupno[i + 1] = h.strchardupno[i];
}

void fillin(int k, const char* text, int lowerflag, int upperflag) {
    LangTable& h = hashheader;
    int c = SET_SIZE + k;
    std::strcpy(h.strchartext[k], text);
    h.lowerflags[c] = static_cast<uint8_t>(lowerflag);
    h.upperflags[c] = static_cast<uint8_t>(upperflag);
    h.wordchars[c] = 1;
    h.boundarychars[c] = 0;
    h.sortrank[c] = static_cast<uint16_t>(h.nextsortval++);
    h.lowermap[c] = static_cast<uint16_t>(c);
    h.uppermap[c] = static_cast<uint16_t>(c);
    h.strchardup[k] = static_cast<int8_t>(k);
    h.strchardupno[k] = 0;
    h.strcharstart[static_cast<unsigned char>(text[0])] = 1;
}
}  // namespace

int addstringchar(const char* str, int lowerflag, int upperflag) {
    if (!stringcharcheck(str))
        return -1;
    int k = insertposition(str);
    int c = SET_SIZE + k;
    renumberdups(k);
    renumbermapsbefore(c);
    // Runs from the top down so that no entry is overwritten before it is copied. With three
    // entries and k = 1, code 258 goes to 259, then 257 to 258, which frees 257.
    for (int x = SET_SIZE - 1 + hashheader.nstringchars; x >= c; x--)
        moveup(x, c);
    fillin(k, str, lowerflag, upperflag);
    hashheader.nstringchars++;
    return c;
}
