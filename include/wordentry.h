// One dictionary entry, as held in the hash table and its chains.
#pragma once

#include <cstdint>
#include <cstdio>

#include "config.h"
#include "lang/ichar.h"

struct wordentry {
    wordentry* link;    // next member of the group, or next head of the chain
    char* text;         // spelling (capitals unless CAP_MIXED), or null
    uint32_t affixmask[MASKWORDS];
    uint8_t entryflags;
};

constexpr uint8_t EF_USED = 0x01;
constexpr uint8_t EF_KEEP = 0x02;
constexpr uint8_t EF_CAPMASK = 0x0C;
constexpr uint8_t EF_MOREVARIANTS = 0x10;

constexpr uint8_t CAP_ANY = 0x00;
constexpr uint8_t CAP_ALL = 0x04;
constexpr uint8_t CAP_INITIAL = 0x08;
constexpr uint8_t CAP_MIXED = 0x0C;

// Dictionary lines (makedent.cc).
int makedent(char* lbuf, wordentry* d);
int whatcap(const ichar* word);

// Merging entries of one word (merge.cc).
int addvheader(wordentry* e);
int combinecaps(wordentry* hdrp, wordentry* newent);
void forcevheader(wordentry* hdrp, wordentry* oldp, wordentry* newp);
int combine_two_entries(wordentry* hdrp, wordentry* oldp, wordentry* newp);
int acoversb(const wordentry* enta, const wordentry* entb);
int issubset(const wordentry* ent1, const wordentry* ent2);
void combineaffixes(wordentry* ent1, const wordentry* ent2);

// Printing entries back as dictionary lines (combineout.cc).
void combineout();
void toutent(FILE* toutfile, wordentry* hent, int onlykeep);
void toutword(FILE* toutfile, const char* word, const wordentry* cent);
void flagout(FILE* toutfile, int flag);
