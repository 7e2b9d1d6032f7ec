// Prefix and suffix rules, and the string types, as the affix file defines them.
#pragma once

#include <cstdint>

#include "config.h"
#include "ichar.h"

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

int sufcmp(const affixrule* a, const affixrule* b);
int precmp(const affixrule* a, const affixrule* b);

// `typename` is a C++ keyword, so the name field is type_name.
struct stringtype {
    char* type_name;
    char* suffixlist;   // NUL-separated suffixes, ended by an empty string
};

extern stringtype* chartypes;

int findfiletype(const char* name, int searchnames);
