// Applying a prefix or suffix rule to a root: whether it applies and the form it
// makes. One rule for the checker's compiled rules (internal characters) and the
// import's reading of the rules it writes (code points); the case object is the
// one of lang/capclass.h.
#pragma once

#include <cstddef>
#include <span>

#include "lang/capclass.h"

namespace tabulon {

// Whether the k characters at the start (a prefix rule) or at the end (a suffix
// rule) of the word w of n characters pass the rule's conditions, the i-th of them
// by test(i, c). A word shorter than k fails.
template <class C, class Test>
bool conditionshold(bool prefix, const C* w, std::size_t n, std::size_t k, Test&& test) {
    if (n < k)
        return false;
    const C* at = prefix ? w : w + (n - k);
    for (std::size_t i = 0; i < k; i++) {
        if (!test(i, at[i]))
            return false;
    }
    return true;
}

// Whether a rule whose strip string has s characters may apply to a word of n:
// something of the word is left when the strip string is taken off.
inline bool leavesroot(std::size_t n, std::size_t s) {
    return n > s;
}
// The same for a prefix and a suffix together, of ps and ss characters.
inline bool leavesroot(std::size_t n, std::size_t ps, std::size_t ss) {
    return n > ps + ss;
}

// The form of a root through a prefix and a suffix (either may be
// empty): the prefix's add string, the root without the two strip strings (of
// `pstrip` and `sstrip` characters), the suffix's add string, replacing what `out`
// held. The add strings are given in capitals; a mixed root (its own letters) gets
// them in lower case and keeps its letters; a root of another class (in any
// capitalization) gives the whole form its class: all capitals, all lower case, or
// an initial capital.
template <class C, class Out, class Cases>
void affixform(const Cases& cases, CapClass cls, std::span<const C> root, std::span<const C> padd, std::size_t pstrip,
               std::span<const C> sadd, std::size_t sstrip, Out& out) {
    auto spell = [&](C c) -> C { return cls == CAP_MIXED ? c : cls == CAP_ALL ? cases.upper(c) : cases.lower(c); };
    out.clear();
    out.reserve(padd.size() + (root.size() - pstrip - sstrip) + sadd.size());
    for (C c : padd)
        out.push_back(spell(cases.lower(c)));
    for (C c : root.subspan(pstrip, root.size() - pstrip - sstrip))
        out.push_back(spell(c));
    for (C c : sadd)
        out.push_back(spell(cases.lower(c)));
    if (cls == CAP_INITIAL && !out.empty())
        out[0] = cases.upper(out[0]);
}

}  // namespace tabulon
