// The language table: everything the affix file says about characters, and at the
// end of a build the section sizes of the hash file, whose header it is.
#pragma once

#include <cstddef>
#include <cstdint>

#include "config.h"

struct hashheader_t {
    uint16_t magic;
    uint16_t magic2;
    uint16_t maxstrchars;
    uint16_t maxstrchlen;
    int32_t stringsize;
    int32_t lstringsize;
    int32_t tablesize;
    int32_t sufftablesize;
    int32_t preftablesize;
    int32_t nextsortval;
    int32_t nstringchars;
    int32_t nstringtypes;
    int32_t stringtypestart;
    char nroffchars[5];
    char texchars[13];
    uint8_t nocompound;
    uint8_t allaffixesflag;
    char flagmarker;
    uint8_t pad1;
    uint16_t sortrank[NCODES];
    uint16_t lowermap[NCODES];   // ichar values
    uint16_t uppermap[NCODES];   // ichar values
    uint8_t wordchars[NCODES];
    uint8_t upperflags[NCODES];
    uint8_t lowerflags[NCODES];
    uint8_t boundarychars[NCODES];
    uint8_t strcharstart[SET_SIZE];
    char strchartext[MAXSTRINGCHARS][MAXSTRINGCHARLEN + 1];
    int8_t strchardup[MAXSTRINGCHARS];
    int8_t strchardupno[MAXSTRINGCHARS];
    uint8_t pad2[2];
};

// The in-memory record mirrors the file header field for field; the writer still
// encodes each field explicitly, so these checks pin the layout, not the bytes.
static_assert(sizeof(hashheader_t) == HEADERSIZE, "language table is 5184 bytes");
static_assert(offsetof(hashheader_t, stringsize) == 8);
static_assert(offsetof(hashheader_t, lstringsize) == 12);
static_assert(offsetof(hashheader_t, tablesize) == 16);
static_assert(offsetof(hashheader_t, sufftablesize) == 20);
static_assert(offsetof(hashheader_t, preftablesize) == 24);
static_assert(offsetof(hashheader_t, nextsortval) == 28);
static_assert(offsetof(hashheader_t, nstringchars) == 32);
static_assert(offsetof(hashheader_t, nstringtypes) == 36);
static_assert(offsetof(hashheader_t, stringtypestart) == 40);
static_assert(offsetof(hashheader_t, nroffchars) == 44);
static_assert(offsetof(hashheader_t, texchars) == 49);
static_assert(offsetof(hashheader_t, nocompound) == 62);
static_assert(offsetof(hashheader_t, allaffixesflag) == 63);
static_assert(offsetof(hashheader_t, flagmarker) == 64);
static_assert(offsetof(hashheader_t, pad1) == 65);
static_assert(offsetof(hashheader_t, sortrank) == 66);
static_assert(offsetof(hashheader_t, lowermap) == 778);
static_assert(offsetof(hashheader_t, uppermap) == 1490);
static_assert(offsetof(hashheader_t, wordchars) == 2202);
static_assert(offsetof(hashheader_t, upperflags) == 2558);
static_assert(offsetof(hashheader_t, lowerflags) == 2914);
static_assert(offsetof(hashheader_t, boundarychars) == 3270);
static_assert(offsetof(hashheader_t, strcharstart) == 3626);
static_assert(offsetof(hashheader_t, strchartext) == 3882);
static_assert(offsetof(hashheader_t, strchardup) == 4982);
static_assert(offsetof(hashheader_t, strchardupno) == 5082);
static_assert(offsetof(hashheader_t, pad2) == 5182);

extern hashheader_t hashheader;

// Gives the language table its start values; called once before parsing.
void yyinit();
