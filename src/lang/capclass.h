// The capitalization class of a word and the spelling a class stands for: one rule
// for the compiler's internal characters and the import's code points. The
// functions ask a case object four things of a character c:
//   isupper(c), islower(c)  whether c is an upper or a lower case letter
//   upper(c), lower(c)      its upper or lower case (c itself where it has none)
// TableCases answers them from a language table; the import's alphabet answers
// them from the letter pairs it declares.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>

#include "lang/ichar.h"
#include "lang/langtable.h"

namespace tabulon {

// A word's class. The values are the bits a dictionary entry keeps under
// EF_CAPMASK (dict/wordentry.h), so the names are the entry's traditional ones.
enum CapClass : uint8_t {
    CAP_ANY = 0x00,      // a lower case letter and no upper case one
    CAP_ALL = 0x04,      // no lower case letter
    CAP_INITIAL = 0x08,  // an upper case first letter, the other letters lower case
    CAP_MIXED = 0x0C,    // anything else: the word keeps its own spelling
};

// The letters and case maps of a language table.
struct TableCases {
    const LangTable& lang;
    bool isupper(ichar c) const { return lang.upperflags[c] != 0; }
    bool islower(ichar c) const { return lang.lowerflags[c] != 0; }
    ichar upper(ichar c) const { return lang.uppermap[c]; }
    ichar lower(ichar c) const { return lang.lowermap[c]; }
};

// The end of a word ended by code 0, for the functions that take an iterator and an end.
struct ZeroEnd {};
template <class C>
bool operator==(const C* p, ZeroEnd) {
    return *p == 0;
}

// The class of the word [begin, end). A word without a lower case letter is all
// capitals, the empty word too; with one, an upper case letter at or after it makes
// the word mixed, and so does one after the first letter; an upper case first
// letter alone makes it initial.
template <class It, class End, class Cases>
CapClass capclassof(It begin, End end, const Cases& cases) {
    It p = begin;
    while (p != end && !cases.islower(*p))
        ++p;
    if (p == end)
        return CAP_ALL;
    for (; p != end; ++p) {
        if (cases.isupper(*p))
            return CAP_MIXED;
    }
    if (!cases.isupper(*begin))
        return CAP_ANY;
    for (p = std::next(begin); p != end; ++p) {
        if (cases.isupper(*p))
            return CAP_MIXED;
    }
    return CAP_INITIAL;
}
template <class Word, class Cases>
CapClass capclassof(const Word& w, const Cases& cases) {
    return capclassof(w.begin(), w.end(), cases);
}

// The class from four facts of a word, for a scan that gathers them in one pass
// (capclassof's rule): whether it has a lower case letter, an upper case one at or
// after the first lower case one, an upper case first letter, an upper case letter
// after the first character.
inline CapClass capclassfrom(bool lower, bool upperafterlower, bool firstupper, bool upperafterfirst) {
    if (!lower)
        return CAP_ALL;
    if (upperafterlower)
        return CAP_MIXED;
    if (!firstupper)
        return CAP_ANY;
    return upperafterfirst ? CAP_MIXED : CAP_INITIAL;
}

// whatcap: the class of a word of internal characters ended by 0.
CapClass whatcap(const LangTable& lang, const ichar* word);

// Writes, in place, a word given in capitals as class `cls` spells it: all lower
// case, or lower case after an initial capital; all capitals and mixed words are
// left as given (a mixed word's own spelling is kept elsewhere).
template <class Word, class Cases>
void spellinclass(Word& w, CapClass cls, const Cases& cases) {
    if (cls == CAP_ALL || cls == CAP_MIXED)
        return;
    for (auto& c : w)
        c = cases.lower(c);
    if (cls == CAP_INITIAL && !w.empty())
        w[0] = cases.upper(w[0]);
}

// Whether a word is spelled by its class: all capitals and mixed words stand for
// themselves; another is when spellinclass of its capitals gives it back, told
// without making them.
template <class Word, class Cases>
bool spelledbyclass(const Word& w, const Cases& cases) {
    CapClass cls = capclassof(w, cases);
    if (cls == CAP_ALL || cls == CAP_MIXED)
        return true;
    for (std::size_t i = 0; i < w.size(); ++i) {
        auto c = cases.lower(cases.upper(w[i]));
        if (i == 0 && cls == CAP_INITIAL)
            c = cases.upper(c);
        if (c != w[i])
            return false;
    }
    return true;
}

}  // namespace tabulon
