// The string character registry: inserts spellings into the sorted string
// character table and renumbers every index and code that an insertion moves.
#pragma once

namespace tabulon {

struct AffixParser;

// Whether `text` can be registered now; if not, reports the first check it fails.
bool stringcharcheck(AffixParser* p, const char* text);
// Registers a spelling with its case flags; its code, or -1 (reported).
int addstringchar(AffixParser* p, const char* str, int lowerflag, int upperflag);
// The order of the table: bytes compared as signed chars, as the lookup compares them.
int stringcharcmp(const char* a, const char* b);

}  // namespace tabulon
