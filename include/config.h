// Build constants of tabulon: everything that fixes a table size or a limit of the
// language data. The byte layout of the hash file is in hashfile/coding.h.
#pragma once

// Single-byte character codes; codes from here upward are string characters.
constexpr int SET_SIZE = 256;
// Capacity of the string character table.
constexpr int MAXSTRINGCHARS = 100;
// Longest spelling of one string character, in bytes (a slot holds one more for NUL).
constexpr int MAXSTRINGCHARLEN = 10;
// Number of internal character codes; every per-character table has this many entries.
constexpr int NCODES = SET_SIZE + MAXSTRINGCHARS;  // 356
// Total affix length above which the writer warns.
constexpr int MAXAFFIXLEN = 20;
// Conditions one affix rule can hold (one bit each in a condition mask byte).
constexpr int MAXCONDITIONS = 8;
// A dictionary word has at most INPUTWORDLEN - 1 bytes.
constexpr int INPUTWORDLEN = 100;
// Dictionary lines are read in pieces of at most LINEPIECE bytes.
constexpr int LINEPIECE = 375;
// Longest quoted string of the affix file.
constexpr int MAXQSTRING = 256;
// Characters the lexer may push back.
constexpr int MAXUNGRAB = 20;
// Depth of the parser's state and value stacks.
constexpr int YYMAXDEPTH = 150;
// Flag letters a dictionary entry can carry (bits of its affix mask).
constexpr int MASKBITS = 128;
constexpr int MASKWORDS = MASKBITS / 32;
