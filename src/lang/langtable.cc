/*
 * Gives a new language table its start values.
 */
#include "lang/langtable.h"

#include <cstring>

namespace tabulon {

LangTable::LangTable() {
    // Clears padding bytes too, and must come before the start values below, which it would
    // otherwise wipe out.
    std::memset(static_cast<void*>(this), 0, sizeof *this);
    for (int c = 0; c < NCODES; c++) {
        lowermap[c] = static_cast<uint16_t>(c);
        uppermap[c] = static_cast<uint16_t>(c);
        sortrank[c] = static_cast<uint16_t>(0x201 + c);
    }
    for (int i = 0; i < MAXSTRINGCHARS; i++)
        strchardup[i] = static_cast<int8_t>(i);
    nextsortval = 1;
    // Both strings fill their arrays exactly, so neither has a terminating NUL.
    std::memcpy(nroffchars, "().\\*", 5);
    std::memcpy(texchars, "()[]{}<>\\$*.%", 13);
    nocompound = 1;
    flagmarker = '/';
    magic = HASHMAGIC;
    magic2 = HASHFORMAT;
    maxstrchars = MAXSTRINGCHARS;
    maxstrchlen = MAXSTRINGCHARLEN;
}

}  // namespace tabulon
