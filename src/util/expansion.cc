#include "expansion.h"

#include <algorithm>
#include <bit>

namespace {

// Whether the spelling of `w` could read back as other codes: only where it holds
// a string character or a byte that starts the spelling of one.
bool mayreadother(const LangTable& lang, const codes& w) {
    return lang.nstringchars > 0 &&
           std::any_of(w.begin(), w.end(), [&](ichar c) { return c >= SET_SIZE || lang.strcharstart[c]; });
}

void add(const LangTable& lang, const root& r, const storedrule* p, const storedrule* s, std::size_t from,
         std::vector<form>* out) {
    codes w = formof(lang, r.spelled, r.cls, p, s);
    // A form whose spelling reads back as other characters (i and j written next
    // to each other where ij is one) is one that no text can hold.
    if (mayreadother(lang, w) && codesof(lang, bytesof(lang, w)) != w)
        return;
    // A line gives a few dozen forms at most, so a look back is the cheapest test.
    for (std::size_t i = from; i < out->size(); i++) {
        if ((*out)[i].word == w)
            return;
    }
    out->push_back({std::move(w), p, s});
}

}  // namespace

void expandroot(const LangTable& lang, const ruleindex& rules, const root& r, std::size_t from,
                std::vector<form>* out) {
    const ichar* u = r.upper.data();
    std::size_t n = r.upper.size();
    add(lang, r, nullptr, nullptr, from, out);
    for (int word = 0; word < MASKWORDS; word++) {
      for (uint32_t bits = r.mask[word]; bits != 0; bits &= bits - 1) {
        int flag = 32 * word + std::countr_zero(bits);
        for (const storedrule* p : rules.prefixbyflag[static_cast<std::size_t>(flag)]) {
            if (prefixfits(*p, u, n))
                add(lang, r, p, nullptr, from, out);
        }
        for (const storedrule* s : rules.suffixbyflag[static_cast<std::size_t>(flag)]) {
            if (suffixfits(*s, u, n))
                add(lang, r, nullptr, s, from, out);
        }
      }
    }
    for (const storedrule* p : rules.crossprefixes) {
        if (!hasflag(r.mask, p->flag) || !prefixfits(*p, u, n))
            continue;
        for (const storedrule* s : rules.crosssuffixes) {
            // The middle, between the two strip strings, keeps at least one code.
            if (hasflag(r.mask, s->flag) && n > p->strip.size() + s->strip.size() && suffixfits(*s, u, n))
                add(lang, r, p, s, from, out);
        }
    }
}
