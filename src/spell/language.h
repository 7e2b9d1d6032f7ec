// What the affix file says, as values: the language table, the string types and
// the rule tables, whether read from a hash file or compiled from an affix file.
#pragma once

#include <string>
#include <vector>

#include "format/hashreader.h"
#include "lang/langtable.h"

namespace tabulon {

struct language {
    LangTable lang;
    std::vector<StringType> stringtypes;
    std::vector<storedrule> suffixes;   // in the order of the compiled table
    std::vector<storedrule> prefixes;
};

// The language of a validated hash file.
language languageof(const hashfile& file);

}  // namespace tabulon
