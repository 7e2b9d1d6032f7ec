// Words as codes, their capitalization class, and the spellings a class stands for.
#pragma once

#include <string>
#include <vector>

#include "lang/ichar.h"
#include "lang/langtable.h"

namespace tabulon {

// A word as internal characters, without a terminating 0.
using Codes = std::vector<ichar>;

// The codes of `text`, read in the spellings of string type `type`.
Codes codesof(const LangTable& lang, const std::string& text, int type = CANONICAL);
// The bytes of `w`, written in the spellings of string type `type`.
std::string bytesof(const LangTable& lang, const Codes& w, int type = CANONICAL);

// The capitalization class of `w` (lang/capclass.h), for a word of n codes not ended by 0.
int capclass(const LangTable& lang, const ichar* w, std::size_t n);
inline int capclass(const LangTable& lang, const Codes& w) {
    return capclass(lang, w.data(), w.size());
}

// `w` through the upper or lower case map.
Codes uppercased(const LangTable& lang, Codes w);
Codes lowercased(const LangTable& lang, Codes w);
// The spelling that class `cls` stands for, of a word given in capitals: all lower
// case, an initial capital, or all capitals (a mixed spelling has its own text).
Codes withclass(const LangTable& lang, Codes upper, int cls);
// Whether any code of `w` is an upper case letter.
bool hasupper(const LangTable& lang, const ichar* w, std::size_t n);
// The name of a capitalization class: lower, initial, all, mixed.
const char* classname(int cls);

}  // namespace tabulon
