#include "expansion.h"

namespace {

void add(const LangTable& lang, const root& r, const storedrule* p, const storedrule* s, std::set<codes>* seen,
         std::vector<form>* out) {
    codes w = formof(lang, r.spelled, r.cls, p, s);
    // A form whose spelling reads back as other characters (i and j written next
    // to each other where ij is one) is one that no text can hold.
    if (lang.nstringchars > 0 && codesof(lang, bytesof(lang, w)) != w)
        return;
    if (seen->insert(w).second)
        out->push_back({std::move(w), p, s});
}

}  // namespace

void expandroot(const LangTable& lang, const ruleindex& rules, const root& r, std::set<codes>* seen,
                std::vector<form>* out) {
    const ichar* u = r.upper.data();
    std::size_t n = r.upper.size();
    add(lang, r, nullptr, nullptr, seen, out);
    for (int flag = 0; flag < MASKBITS; flag++) {
        if (!hasflag(r.mask, flag))
            continue;
        for (const storedrule* p : rules.prefixbyflag[static_cast<std::size_t>(flag)]) {
            if (prefixfits(*p, u, n))
                add(lang, r, p, nullptr, seen, out);
        }
        for (const storedrule* s : rules.suffixbyflag[static_cast<std::size_t>(flag)]) {
            if (suffixfits(*s, u, n))
                add(lang, r, nullptr, s, seen, out);
        }
    }
    for (const storedrule* p : rules.crossprefixes) {
        if (!hasflag(r.mask, p->flag) || !prefixfits(*p, u, n))
            continue;
        for (const storedrule* s : rules.crosssuffixes) {
            // The middle, between the two strip strings, keeps at least one code.
            if (hasflag(r.mask, s->flag) && n > p->strip.size() + s->strip.size() && suffixfits(*s, u, n))
                add(lang, r, p, s, seen, out);
        }
    }
}
