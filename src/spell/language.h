// What the affix file says, as values: the language table, the string types and
// the rule tables, whether read from a hash file or compiled from an affix file.
#pragma once

#include <string>
#include <vector>

#include "format/hashreader.h"
#include "lang/langtable.h"

namespace tabulon {

struct Language {
    LangTable lang;
    std::vector<StringType> stringtypes;
    std::vector<StoredRule> suffixes;  // in the order of the compiled table
    std::vector<StoredRule> prefixes;
};

// The language of a validated hash file.
Language languageof(const HashFile& file);

}  // namespace tabulon
