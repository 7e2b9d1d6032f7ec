// The prefixes and suffixes sections: one record per rule line, the rules of a
// flag definition, the rules of a section, and their final order.
#pragma once

#include <cstdint>
#include <memory>

#include "base/alloc.h"
#include "config.h"
#include "lang/ichar.h"
#include "lang/records.h"

namespace tabulon {

struct AffixParser;

// One prefix or suffix rule. Its strings are in upper case and owned by it.
struct AffixRule : RuleFields {
    std::unique_ptr<ichar[], FreeDeleter> stripstr;  // meaningful only when striplen > 0
    std::unique_ptr<ichar[], FreeDeleter> addstr;    // meaningful only when addlen > 0
};

// The order of the suffix table: by add string read from its end; an empty add
// string first.
int sufcmp(const AffixRule* a, const AffixRule* b);
// The order of the prefix table: by add string; an empty add string first.
int precmp(const AffixRule* a, const AffixRule* b);

// Releases a rule record that the parser holds as a value.
void deleterule(AffixRule* r);

// Actions of the grammar. Pointers passed in are the callee's to keep or free.
// A rule line without conditions, and with its first and further condition sets.
AffixRule* noconditions(AffixParser* p);
AffixRule* firstcondition(AffixParser* p, uint8_t* members, int complement);
AffixRule* morecondition(AffixParser* p, AffixRule* r, uint8_t* members, int complement);
// A STRING as internal characters (canonical spellings).
ichar* affixstring(AffixParser* p, char* str);
// Completes a rule line: strip null means the form "> add", add null no add string.
// Null when a string is too long to store (reported): the rule is left out, and
// firstaffixrule and moreaffixrule take the null and add nothing.
AffixRule* finishrule(AffixParser* p, AffixRule* r, ichar* strip, ichar* add);
void firstaffixrule(AffixParser* p, AffixRule* r);
void moreaffixrule(AffixParser* p, AffixRule* r);
// The flag letter and the cross-product mark of the definition just read.
void endflagdef(AffixParser* p, char* name, int crossproduct);
// The error alternative of a flag definition: its rules are dropped.
void abandonflagdef(AffixParser* p);
// The definition just ended becomes the first, or the next, of its section.
void firstflagdef(AffixParser* p);
void moreflagdef(AffixParser* p);
// The section is complete: sorted into the prefix or the suffix table.
void endprefixes(AffixParser* p);
void endsuffixes(AffixParser* p);

}  // namespace tabulon
