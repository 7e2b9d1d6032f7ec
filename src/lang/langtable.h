// The language table: everything the affix file says about characters, and at the
// end of a build the section sizes of the hash file, whose header it is. A value:
// the affix compiler fills one, every later stage reads it.
#pragma once

#include <cstdint>

#include "config.h"

namespace tabulon {

// The magic number, the table's first field: the first two bytes of every hash
// file, least significant first.
constexpr uint16_t HASHMAGIC = 0x9601;
// The second magic number, the table's second field: the version of the format.
constexpr uint16_t HASHFORMAT = 10;

struct LangTable {
    // A fresh table: every field zero but those that have start values (the
    // identity case maps, ranks from 0x201, the canonical string character numbers,
    // the formatter characters, "/" as flag marker, the magic numbers and limits).
    LangTable();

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
    uint16_t lowermap[NCODES];  // ichar values
    uint16_t uppermap[NCODES];  // ichar values
    uint8_t wordchars[NCODES];
    uint8_t upperflags[NCODES];
    uint8_t lowerflags[NCODES];
    uint8_t boundarychars[NCODES];
    uint8_t strcharstart[SET_SIZE];
    char strchartext[MAXSTRINGCHARS][MAXSTRINGCHARLEN + 1];
    int8_t strchardup[MAXSTRINGCHARS];    // canonical index of each spelling
    int8_t strchardupno[MAXSTRINGCHARS];  // string type of each spelling; 0: canonical
    uint8_t pad2[2];
};

}  // namespace tabulon
