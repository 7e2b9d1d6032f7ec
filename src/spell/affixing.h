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
bool suffixfits(const StoredRule& r, const ichar* upper, std::size_t n);
// The same for a prefix rule, at the start of the root.
bool prefixfits(const StoredRule& r, const ichar* upper, std::size_t n);
// Whether the root's last (first) codes satisfy a suffix (prefix) rule's conditions.
bool suffixconditions(const StoredRule& r, const ichar* upper, std::size_t n);
bool prefixconditions(const StoredRule& r, const ichar* upper, std::size_t n);

// The form that a root of class `cls`, spelled `root` (its own letters for a mixed
// root, else any capitalization), takes through the suffix rule and then the
// prefix rule (either may be null): the root's capitalization carries over, a
// mixed root keeps its letters and gets the added letters in lower case.
Codes formof(const LangTable& lang, const Codes& root, int cls, const StoredRule* prefix, const StoredRule* suffix);

// Whether flag bit `flag` is set in an affix mask.
bool hasflag(const uint32_t* mask, int flag);

// The rules of a language, indexed for expanding and for checking. It points into
// the two tables, which must outlive it.
struct RuleIndex {
    RuleIndex(const std::vector<StoredRule>& prefixes, const std::vector<StoredRule>& suffixes);

    std::array<std::vector<const StoredRule*>, SET_SIZE> prefixbyflag;
    std::array<std::vector<const StoredRule*>, SET_SIZE> suffixbyflag;
    std::vector<const StoredRule*> crossprefixes;  // table order
    std::vector<const StoredRule*> crosssuffixes;
    // For checking: rules by the last (suffix) or first (prefix) code of their add
    // string; rules that add nothing are listed under code 0.
    std::vector<std::vector<const StoredRule*>> suffixbyend;
    std::vector<std::vector<const StoredRule*>> prefixbystart;
};

}  // namespace tabulon
