// The header statements: character sets, wordchars and boundarychars, string
// characters and their alternate spellings, string types and the options.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "lang/records.h"

namespace tabulon {

struct AffixParser;

// Actions of the grammar. Strings and sets passed in are freed by the callee.
// "." as a set: every code.
uint8_t* dotset(AffixParser* p);
// A STRING as a set: its one character, a string character or a byte.
uint8_t* stringset(AffixParser* p, char* str);
// wordchars (boundary 0) or boundarychars (1) with one set, or with a lower and
// an upper case set (set2 not null).
void charstatement(AffixParser* p, int boundary, uint8_t* set1, uint8_t* set2);
// stringchar with one spelling, or a lower and an upper case one (upper not null).
void stringcharstatement(AffixParser* p, char* lower, char* upper);
// The suffixes of a string type, then its name, which completes it.
void firstfilesuffix(AffixParser* p, char* suffix);
void morefilesuffix(AffixParser* p, char* suffix);
void stringtypename(AffixParser* p, char* name);
// altstringchar: `alt` spells string character `canon` in the last string type.
void altstringcharstatement(AffixParser* p, char* alt, char* canon);
void nroffstatement(AffixParser* p, char* str);
void texstatement(AffixParser* p, char* str);
void compoundstatement(AffixParser* p, int on);
void allaffixesstatement(AffixParser* p, int on);
void flagmarkerstatement(AffixParser* p, char* str);

}  // namespace tabulon
