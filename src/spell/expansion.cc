#include "spell/expansion.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <functional>
#include <unordered_set>

#include "lang/affixform.h"

namespace tabulon {

namespace {

// Whether the spelling of `w` could read back as other codes: only where it holds
// a string character or a byte that starts the spelling of one.
bool mayreadother(const LangTable& lang, const Codes& w) {
    return lang.nstringchars > 0 &&
           std::any_of(w.begin(), w.end(), [&](ichar c) { return c >= SET_SIZE || lang.strcharstart[c]; });
}

// The forms appended since `from`, each kept once. A line gives a few dozen forms
// at most, where a look back is the cheapest test; past LOOKBACK forms (a root
// whose flags derive thousands) the indexes go into a hash set, so a large line
// costs time in proportion to its forms, not to their square.
class FormList {
public:
    FormList(std::vector<Form>* out, std::size_t from) : out_(out), from_(from), seen_(0, Hash{out}, Same{out}) {}

    // Appends the form unless its word is there already.
    void add(Form f) {
        if (seen_.empty() && out_->size() - from_ < LOOKBACK) {
            for (std::size_t i = from_; i < out_->size(); i++) {
                if ((*out_)[i].word == f.word)
                    return;
            }
            out_->push_back(std::move(f));
            return;
        }
        if (seen_.empty()) {
            for (std::size_t i = from_; i < out_->size(); i++)
                seen_.insert(i);
        }
        out_->push_back(std::move(f));
        if (!seen_.insert(out_->size() - 1).second)
            out_->pop_back();
    }

private:
    static constexpr std::size_t LOOKBACK = 64;
    struct Hash {
        const std::vector<Form>* out;
        std::size_t operator()(std::size_t i) const {
            uint64_t h = 14695981039346656037ull;
            for (ichar c : (*out)[i].word)
                h = (h ^ c) * 1099511628211ull;
            return static_cast<std::size_t>(h);
        }
    };
    struct Same {
        const std::vector<Form>* out;
        bool operator()(std::size_t a, std::size_t b) const { return (*out)[a].word == (*out)[b].word; }
    };
    std::vector<Form>* out_;
    std::size_t from_;
    std::unordered_set<std::size_t, Hash, Same> seen_;
};

void add(const LangTable& lang, const Root& r, const StoredRule* p, const StoredRule* s, FormList* list) {
    Codes w = formof(lang, r.spelled, r.cls, p, s);
    // A form whose spelling reads back as other characters (i and j written next
    // to each other where ij is one) is one that no text can hold.
    if (mayreadother(lang, w) && codesof(lang, bytesof(lang, w)) != w)
        return;
    list->add({std::move(w), p, s});
}

}  // namespace

void expandroot(const LangTable& lang, const RuleIndex& rules, const Root& r, std::size_t from,
                std::vector<Form>* out) {
    FormList list(out, from);
    const ichar* u = r.upper.data();
    std::size_t n = r.upper.size();
    add(lang, r, nullptr, nullptr, &list);
    // The cross-product rules that fit, gathered on the way: a language with
    // thousands of them need not test each for every root, nor for every prefix.
    std::vector<const StoredRule*> crossp;
    std::vector<const StoredRule*> crosss;
    for (int word = 0; word < MASKWORDS; word++) {
        for (uint32_t bits = r.mask[word]; bits != 0; bits &= bits - 1) {
            int flag = 32 * word + std::countr_zero(bits);
            for (const StoredRule* p : rules.prefixbyflag[static_cast<std::size_t>(flag)]) {
                if (prefixfits(*p, u, n)) {
                    add(lang, r, p, nullptr, &list);
                    if (p->cross)
                        crossp.push_back(p);
                }
            }
            for (const StoredRule* s : rules.suffixbyflag[static_cast<std::size_t>(flag)]) {
                if (suffixfits(*s, u, n)) {
                    add(lang, r, nullptr, s, &list);
                    if (s->cross)
                        crosss.push_back(s);
                }
            }
        }
    }
    if (crossp.empty() || crosss.empty())
        return;
    // In table order, as the rules stand in their tables.
    std::sort(crossp.begin(), crossp.end(), std::less<const StoredRule*>());
    std::sort(crosss.begin(), crosss.end(), std::less<const StoredRule*>());
    for (const StoredRule* p : crossp) {
        for (const StoredRule* s : crosss) {
            // The middle, between the two strip strings, keeps at least one code.
            if (leavesroot(n, p->strip.size(), s->strip.size()))
                add(lang, r, p, s, &list);
        }
    }
}

}  // namespace tabulon
