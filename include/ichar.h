// Internal characters: every letter of a word, single byte or string character,
// is one 16-bit code, so classification, case mapping and hashing work per letter.
#pragma once

#include <cstdint>

#include "config.h"

// 0 ends a string; 1..255 are bytes; 256 + n is string character n.
typedef uint16_t ichar;

// Canonical index of the string character found by the last stringcharlen, or -1.
extern int laststringch;
// String type whose spellings are used when `canonical` is 0.
extern int defdupchar;

int stringcharlen(const char* bufp, int canonical);
void strtoichar(ichar* out, const char* in, int canonical);
void ichartostr(char* out, const ichar* in, int canonical);
// Return storage that is overwritten by the next call of the same function.
// The storage grows to hold any input, so no caller is limited in length.
ichar* strtosichar(const char* in, int canonical);
char* ichartosstr(const ichar* in, int canonical);
char* printichar(int in);
void icharcpy(ichar* out, const ichar* in);
int icharlen(const ichar* in);
int icharcmp(const ichar* s1, const ichar* s2);
int icharncmp(const ichar* s1, const ichar* s2, int n);
void upcase(ichar* s);
void lowcase(ichar* s);
void chupcase(char* s);
