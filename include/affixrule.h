// Prefix and suffix rules, and the string types, as the affix file defines them.
#pragma once

#include <cstdint>

#include "config.h"
#include "lang/ichar.h"

struct affixrule {
    ichar* stripstr;    // meaningful only when striplen > 0
    ichar* addstr;      // meaningful only when addlen > 0
    uint16_t flagbitno;
    int16_t striplen;
    int16_t addlen;
    int16_t condcount;
    uint16_t ruleflags;  // 1 for a cross-product ("*") flag
    uint8_t condmasks[NCODES];
};

extern affixrule* sflaglist;
extern int numsflags;
extern affixrule* pflaglist;
extern int numpflags;

// Working state while a section is read: the rules of the flag definition being
// read, and the rules of the section so far (tblsize 0: the next flag definition
// starts a new table).
extern affixrule* curents;
extern int centnum;
extern int centsize;
extern affixrule* table;
extern int tblnum;
extern int tblsize;

int sufcmp(const affixrule* a, const affixrule* b);
int precmp(const affixrule* a, const affixrule* b);

// `typename` is a C++ keyword, so the name field is type_name.
struct stringtype {
    char* type_name;
    char* suffixlist;   // NUL-separated suffixes, ended by an empty string
};

extern stringtype* chartypes;
extern int ctypenum;     // string types defined so far
extern int ctypesize;    // capacity of chartypes in elements
extern int ctypechars;   // capacity in bytes of the suffix list being built

int findfiletype(const char* name, int searchnames);
