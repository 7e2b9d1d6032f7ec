#include "spell/affixing.h"

#include <algorithm>

#include "dict/wordentry.h"

namespace tabulon {

namespace {

bool condition(const StoredRule& r, int k, ichar c) {
    return (r.condmasks[c] >> k) & 1;
}

}  // namespace

bool suffixconditions(const StoredRule& r, const ichar* upper, std::size_t n) {
    auto k = static_cast<std::size_t>(r.condcount);
    if (n < k)
        return false;
    for (std::size_t i = 0; i < k; i++) {
        if (!condition(r, static_cast<int>(i), upper[n - k + i]))
            return false;
    }
    return true;
}

bool prefixconditions(const StoredRule& r, const ichar* upper, std::size_t n) {
    auto k = static_cast<std::size_t>(r.condcount);
    if (n < k)
        return false;
    for (std::size_t i = 0; i < k; i++) {
        if (!condition(r, static_cast<int>(i), upper[i]))
            return false;
    }
    return true;
}

bool suffixfits(const StoredRule& r, const ichar* upper, std::size_t n) {
    std::size_t s = r.strip.size();
    return n > s && std::equal(r.strip.begin(), r.strip.end(), upper + n - s) && suffixconditions(r, upper, n);
}

bool prefixfits(const StoredRule& r, const ichar* upper, std::size_t n) {
    std::size_t s = r.strip.size();
    return n > s && std::equal(r.strip.begin(), r.strip.end(), upper) && prefixconditions(r, upper, n);
}

Codes formof(const LangTable& lang, const Codes& root, int cls, const StoredRule* prefix, const StoredRule* suffix) {
    std::size_t from = prefix != nullptr ? prefix->strip.size() : 0;
    std::size_t to = root.size() - (suffix != nullptr ? suffix->strip.size() : 0);
    Codes w;
    w.reserve(to - from + (prefix != nullptr ? prefix->add.size() : 0) + (suffix != nullptr ? suffix->add.size() : 0));
    if (prefix != nullptr) {
        for (ichar c : prefix->add)
            w.push_back(lang.lowermap[c]);
    }
    w.insert(w.end(), root.begin() + static_cast<std::ptrdiff_t>(from), root.begin() + static_cast<std::ptrdiff_t>(to));
    if (suffix != nullptr) {
        for (ichar c : suffix->add)
            w.push_back(lang.lowermap[c]);
    }
    if (cls == CAP_MIXED)
        return w;
    // The root's capitalization over the whole form.
    for (ichar& c : w)
        c = cls == CAP_ALL ? lang.uppermap[c] : lang.lowermap[c];
    if (cls == CAP_INITIAL && !w.empty())
        w[0] = lang.uppermap[w[0]];
    return w;
}

bool hasflag(const uint32_t* mask, int flag) {
    return flag < MASKBITS && ((mask[flag / 32] >> (flag % 32)) & 1);
}

RuleIndex::RuleIndex(const std::vector<StoredRule>& prefixes, const std::vector<StoredRule>& suffixes)
    : suffixbyend(NCODES), prefixbystart(NCODES) {
    for (const StoredRule& r : prefixes) {
        prefixbyflag[r.flag].push_back(&r);
        if (r.cross)
            crossprefixes.push_back(&r);
        prefixbystart[r.add.empty() ? 0 : r.add.front()].push_back(&r);
    }
    for (const StoredRule& r : suffixes) {
        suffixbyflag[r.flag].push_back(&r);
        if (r.cross)
            crosssuffixes.push_back(&r);
        suffixbyend[r.add.empty() ? 0 : r.add.back()].push_back(&r);
    }
}

}  // namespace tabulon
