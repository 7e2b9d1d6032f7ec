// Prefix and suffix rules applied to roots: whether a rule's strip string and
// conditions fit a root, the form it makes, and indexes of the rules by flag and
// by the characters their add strings end or start with.
#pragma once

#include <array>
#include <vector>

#include "spell/casing.h"
#include "spell/language.h"

namespace tabulon {

// Whether suffix rule `r` applies to the root `upper` (in capitals, n codes): the
// root is longer than the strip string and ends with it, and its last k codes
// satisfy the k conditions in order.
bool suffixfits(const storedrule& r, const ichar* upper, std::size_t n);
// The same for a prefix rule, at the start of the root.
bool prefixfits(const storedrule& r, const ichar* upper, std::size_t n);
// Whether the root's last (first) codes satisfy a suffix (prefix) rule's conditions.
bool suffixconditions(const storedrule& r, const ichar* upper, std::size_t n);
bool prefixconditions(const storedrule& r, const ichar* upper, std::size_t n);

// The form that a root of class `cls`, spelled `root` (its own letters for a mixed
// root, else any capitalization), takes through the suffix rule and then the
// prefix rule (either may be null): the root's capitalization carries over, a
// mixed root keeps its letters and gets the added letters in lower case.
codes formof(const LangTable& lang, const codes& root, int cls, const storedrule* prefix, const storedrule* suffix);

// Whether flag bit `flag` is set in an affix mask.
bool hasflag(const uint32_t* mask, int flag);

// The rules of a language, indexed for expanding and for checking. It points into
// the two tables, which must outlive it.
struct ruleindex {
    ruleindex(const std::vector<storedrule>& prefixes, const std::vector<storedrule>& suffixes);

    std::array<std::vector<const storedrule*>, SET_SIZE> prefixbyflag;
    std::array<std::vector<const storedrule*>, SET_SIZE> suffixbyflag;
    std::vector<const storedrule*> crossprefixes;   // table order
    std::vector<const storedrule*> crosssuffixes;
    // For checking: rules by the last (suffix) or first (prefix) code of their add
    // string; rules that add nothing are listed under code 0.
    std::vector<std::vector<const storedrule*>> suffixbyend;
    std::vector<std::vector<const storedrule*>> prefixbystart;
};

}  // namespace tabulon
