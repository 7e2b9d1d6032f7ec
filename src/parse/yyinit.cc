// Start values of the language table.
#include <cstring>

#include "hashheader.h"

// Holds the language table and resets it to neutral defaults: each character is its own upper and
// lower case and has no class flags set.
hashheader_t hashheader;

void yyinit() {
    for (int c = 0; c < NCODES; c++) {
        hashheader.lowermap[c] = static_cast<uint16_t>(c);
        hashheader.uppermap[c] = static_cast<uint16_t>(c);
        // Ranks follow character codes from 0x201 up, so code 0x41 gets 0x242; nextsortval starts
        // at 1, below them.
        hashheader.sortrank[c] = static_cast<uint16_t>(0x201 + c);
        hashheader.wordchars[c] = 0;
        hashheader.upperflags[c] = 0;
        hashheader.lowerflags[c] = 0;
        hashheader.boundarychars[c] = 0;
    }
    std::memset(hashheader.strcharstart, 0, sizeof hashheader.strcharstart);
    for (int i = 0; i < MAXSTRINGCHARS; i++) {
        hashheader.strchardup[i] = static_cast<int8_t>(i);
        hashheader.strchardupno[i] = 0;
    }
    hashheader.nextsortval = 1;
    hashheader.nstringchars = 0;
    // The lengths here and below count just the listed characters, 5 and 13, so no terminating NUL
    // is copied.
    std::memcpy(hashheader.nroffchars, "().\\*", 5);
    std::memcpy(hashheader.texchars, "()[]{}<>\\$*.%", 13);
    hashheader.nocompound = 1;
    hashheader.allaffixesflag = 0;
    hashheader.flagmarker = '/';
    hashheader.magic = 0x9601;
    hashheader.magic2 = 10;
    hashheader.maxstrchars = MAXSTRINGCHARS;
    hashheader.maxstrchlen = MAXSTRINGCHARLEN;
}
