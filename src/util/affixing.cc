/*
 * Decides whether an affix rule fits a word and builds the word it gives. The fit tests compare
 * strip strings and conditions with the root's uppercase codes, while formof edits the spelled
 * root and checks nothing, so a fit must be established first. ruleindex groups the rules so that
 * callers reach only those worth testing.
 */
#include "affixing.h"

#include <algorithm>

#include "wordentry.h"

namespace {

bool condition(const storedrule& r, int k, ichar c) {
    return (r.condmasks[c] >> k) & 1;
}

}  // namespace

// Conditions line up with the end of the whole word, strip string included: with n = 5 and two
// conditions, upper[3] and upper[4] are tested.
bool suffixconditions(const storedrule& r, const ichar* upper, std::size_t n) {
    auto k = static_cast<std::size_t>(r.condcount);
    if (n < k)
        return false;
    for (std::size_t i = 0; i < k; i++) {
        if (!condition(r, static_cast<int>(i), upper[n - k + i]))
            return false;
    }
    return true;
}

bool prefixconditions(const storedrule& r, const ichar* upper, std::size_t n) {
    auto k = static_cast<std::size_t>(r.condcount);
    if (n < k)
        return false;
    for (std::size_t i = 0; i < k; i++) {
        if (!condition(r, static_cast<int>(i), upper[i]))
            return false;
    }
    return true;
}

// The strict n > s leaves at least one code of the root and keeps upper + n - s inside the word.
bool suffixfits(const storedrule& r, const ichar* upper, std::size_t n) {
    std::size_t s = r.strip.size();
    return n > s && std::equal(r.strip.begin(), r.strip.end(), upper + n - s) && suffixconditions(r, upper, n);
}

bool prefixfits(const storedrule& r, const ichar* upper, std::size_t n) {
    std::size_t s = r.strip.size();
    return n > s && std::equal(r.strip.begin(), r.strip.end(), upper) && prefixconditions(r, upper, n);
}

codes formof(const LangTable& lang, const codes& root, int cls, const storedrule* prefix, const storedrule* suffix) {
    codes w = root;
    if (suffix != nullptr) {
        // Lengths alone are cut here, so with both rules the root must be longer than the two
        // strip strings together.
        w.resize(w.size() - suffix->strip.size());
        codes add = lowercased(lang, suffix->add);
        w.insert(w.end(), add.begin(), add.end());
    }
    if (prefix != nullptr) {
        w.erase(w.begin(), w.begin() + static_cast<std::ptrdiff_t>(prefix->strip.size()));
        codes add = lowercased(lang, prefix->add);
        w.insert(w.begin(), add.begin(), add.end());
    }
    // A mixed-case root keeps its own capitals, with the affixes in lower case.
    if (cls == CAP_MIXED)
        return w;
    return withclass(lang, uppercased(lang, std::move(w)), cls);
}

bool hasflag(const uint32_t* mask, int flag) {
    return flag < MASKBITS && ((mask[flag / 32] >> (flag % 32)) & 1);
}

// The index holds pointers into both vectors, which must outlive it and not reallocate. A rule
// that adds nothing is filed under code 0.
ruleindex::ruleindex(const std::vector<storedrule>& prefixes, const std::vector<storedrule>& suffixes)
    : suffixbyend(NCODES), prefixbystart(NCODES) {
    for (const storedrule& r : prefixes) {
        prefixbyflag[r.flag].push_back(&r);
        if (r.cross)
            crossprefixes.push_back(&r);
        prefixbystart[r.add.empty() ? 0 : r.add.front()].push_back(&r);
    }
    for (const storedrule& r : suffixes) {
        suffixbyflag[r.flag].push_back(&r);
        if (r.cross)
            crosssuffixes.push_back(&r);
        suffixbyend[r.add.empty() ? 0 : r.add.back()].push_back(&r);
    }
}
