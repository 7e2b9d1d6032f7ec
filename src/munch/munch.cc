#include "munch/munch.h"

#include <algorithm>
#include <array>

#include "dict/wordentry.h"
#include "munch/cover.h"
#include "munch/wordset.h"
#include "spell/affixing.h"
#include "spell/entries.h"
#include "spell/expansion.h"

namespace tabulon {

namespace {

// The list, and its words by their capitals: a form leads back to the roots that
// may make it through the capitals of the root, whatever its class.
struct WordList {
    WordSet words;
    WordSet uppers;
    std::vector<uint32_t> variantstarts;  // words spelled like capitals k: variants[starts[k] .. starts[k + 1])
    std::vector<int32_t> variants;

    WordList(const LangTable& lang, const std::vector<std::string>& input);
};

WordList::WordList(const LangTable& lang, const std::vector<std::string>& input) {
    for (const std::string& w : input)
        words.add(codesof(lang, w));
    std::vector<int32_t> upperof(static_cast<std::size_t>(words.size()));
    for (int32_t i = 0; i < words.size(); i++)
        upperof[static_cast<std::size_t>(i)] = uppers.add(uppercased(lang, words.wordcodes(i)));
    variantstarts.assign(static_cast<std::size_t>(uppers.size()) + 1, 0);
    for (int32_t u : upperof)
        variantstarts[static_cast<std::size_t>(u) + 1]++;
    for (std::size_t k = 1; k < variantstarts.size(); k++)
        variantstarts[k] += variantstarts[k - 1];
    variants.resize(upperof.size());
    std::vector<uint32_t> next(variantstarts.begin(), variantstarts.end() - 1);
    for (std::size_t i = 0; i < upperof.size(); i++)
        variants[next[static_cast<std::size_t>(upperof[i])]++] = static_cast<int32_t>(i);
}

// The flags that have rules, numbered densely, so a count per word and flag is a
// small row.
struct FlagSlots {
    std::array<int, MASKBITS> slot;
    std::size_t count = 0;

    explicit FlagSlots(const RuleIndex& rules);
};

FlagSlots::FlagSlots(const RuleIndex& rules) {
    slot.fill(-1);
    for (int f = 0; f < MASKBITS; f++) {
        auto k = static_cast<std::size_t>(f);
        if (!rules.prefixbyflag[k].empty() || !rules.suffixbyflag[k].empty())
            slot[k] = static_cast<int>(count++);
    }
}

// For each word and flag, how many of the flag's rules give the word a form that
// is in the list: found from the forms back to their roots, so that only forms
// that are there cost a lookup.
class FormCounts {
public:
    FormCounts(const LangTable& lang, const RuleIndex& rules, const WordList& list, const FlagSlots& flags);
    // How many rules of `flag` give `word` a form of the list.
    int at(int32_t word, int flag) const;

private:
    // Counts rule `r` for the roots it makes form `v` (its codes `w`, capitals `u`) from.
    void countrule(const StoredRule& r, bool prefix, int32_t v, const Codes& u);

    const LangTable& lang_;
    const WordList& list_;
    const FlagSlots& flags_;
    std::vector<uint8_t> counts_;
};

FormCounts::FormCounts(const LangTable& lang, const RuleIndex& rules, const WordList& list, const FlagSlots& flags)
    : lang_(lang), list_(list), flags_(flags), counts_(static_cast<std::size_t>(list.words.size()) * flags.count, 0) {
    for (int32_t v = 0; v < list.words.size(); v++) {
        Codes u = uppercased(lang, list.words.wordcodes(v));
        if (u.empty())
            continue;
        for (ichar key : {u.back(), ichar{0}}) {
            for (const StoredRule* r : rules.suffixbyend[key])
                countrule(*r, false, v, u);
        }
        for (ichar key : {u.front(), ichar{0}}) {
            for (const StoredRule* r : rules.prefixbystart[key])
                countrule(*r, true, v, u);
        }
    }
}

void FormCounts::countrule(const StoredRule& r, bool prefix, int32_t v, const Codes& u) {
    // A flag beyond the entries' masks (a byte from 128 on) is held by no root.
    if (r.flag >= MASKBITS)
        return;
    std::size_t a = r.add.size();
    // A form keeps at least one letter of its root besides the added ones.
    if (u.size() <= a)
        return;
    Codes root;
    if (prefix) {
        if (!std::equal(r.add.begin(), r.add.end(), u.begin()))
            return;
        root = r.strip;
        root.insert(root.end(), u.begin() + static_cast<std::ptrdiff_t>(a), u.end());
    } else {
        if (!std::equal(r.add.begin(), r.add.end(), u.end() - static_cast<std::ptrdiff_t>(a)))
            return;
        root.assign(u.begin(), u.end() - static_cast<std::ptrdiff_t>(a));
        root.insert(root.end(), r.strip.begin(), r.strip.end());
    }
    if (!(prefix ? prefixfits(r, root.data(), root.size()) : suffixfits(r, root.data(), root.size())))
        return;
    int32_t k = list_.uppers.find(root);
    if (k < 0)
        return;
    Codes form = list_.words.wordcodes(v);
    for (uint32_t j = list_.variantstarts[static_cast<std::size_t>(k)];
         j < list_.variantstarts[static_cast<std::size_t>(k) + 1]; j++) {
        int32_t w = list_.variants[j];
        Codes spelled = list_.words.wordcodes(w);
        int cls = capclass(lang_, spelled);
        if (formof(lang_, spelled, cls, prefix ? &r : nullptr, prefix ? nullptr : &r) != form)
            continue;
        uint8_t& n =
            counts_[static_cast<std::size_t>(w) * flags_.count + static_cast<std::size_t>(flags_.slot[r.flag])];
        if (n < UINT8_MAX)
            n++;
    }
}

int FormCounts::at(int32_t word, int flag) const {
    int s = flags_.slot[static_cast<std::size_t>(flag)];
    return s < 0 ? 0 : counts_[static_cast<std::size_t>(word) * flags_.count + static_cast<std::size_t>(s)];
}

// The root that a dictionary line spelled `w` stands for, read as expand reads
// a line: its class, its capitals, and the spelling its class prints.
Root rootofline(const LangTable& lang, const Codes& w, const uint32_t* mask) {
    int cls = capclass(lang, w);
    Codes upper = uppercased(lang, w);
    Codes spelled = cls == CAP_MIXED ? w : withclass(lang, upper, cls);
    return {upper, spelled, cls, mask};
}

// Sets or clears flag bit `flag` of an affix mask.
void setflag(uint32_t* mask, int flag) {
    mask[flag / 32] |= uint32_t{1} << (flag % 32);
}

void clearflag(uint32_t* mask, int flag) {
    mask[flag / 32] &= ~(uint32_t{1} << (flag % 32));
}

// Whether an affix mask has any flag.
bool hasanyflag(const uint32_t* mask) {
    return std::any_of(mask, mask + MASKWORDS, [](uint32_t m) { return m != 0; });
}

// How many rules of `list` fit root `r`.
int fitting(const std::vector<const StoredRule*>& list, bool prefix, const Root& r) {
    int n = 0;
    for (const StoredRule* rule : list) {
        const ichar* u = r.upper.data();
        n += (prefix ? prefixfits(*rule, u, r.upper.size()) : suffixfits(*rule, u, r.upper.size())) ? 1 : 0;
    }
    return n;
}

// The flags of which every rule that fits `r` (and at least one does) gives it
// a form of the list: a first cut, before the forms of two rules together.
void screenflags(const RuleIndex& rules, const FormCounts& forms, int32_t word, const Root& r, uint32_t* mask) {
    for (int flag = 0; flag < MASKBITS; flag++) {
        auto f = static_cast<std::size_t>(flag);
        int present = forms.at(word, flag);
        if (present == 0)
            continue;
        if (fitting(rules.prefixbyflag[f], true, r) + fitting(rules.suffixbyflag[f], false, r) == present)
            setflag(mask, flag);
    }
}

// The flag to give up for a form that is not in the list: the rule's own flag,
// or, for a form of two rules together, the flag that gives fewer forms alone.
int culprit(const Form& f, const FormCounts& forms, int32_t word) {
    if (f.prefix == nullptr || f.suffix == nullptr)
        return (f.prefix != nullptr ? f.prefix : f.suffix)->flag;
    int p = f.prefix->flag;
    int s = f.suffix->flag;
    return forms.at(word, p) < forms.at(word, s) ? p : s;
}

// Settles the flags of `r` (in `mask`, screened) with the expansion itself: while
// some form is not in the list, gives up a flag that makes it. Fills *yields with
// the words the line then gives; false when the line does not give the word
// itself (a spelling that no line prints).
bool settle(const LangTable& lang, const RuleIndex& rules, const WordList& list, const FormCounts& forms, int32_t word,
            Root r, uint32_t* mask, std::vector<int32_t>* yields) {
    r.mask = mask;
    for (;;) {
        std::vector<Form> expanded;
        expandroot(lang, rules, r, 0, &expanded);
        if (expanded.empty() || expanded.front().prefix != nullptr || expanded.front().suffix != nullptr ||
            expanded.front().word != r.spelled)
            return false;
        yields->assign(1, word);
        bool changed = false;
        for (std::size_t k = 1; k < expanded.size(); k++) {
            int32_t i = list.words.find(expanded[k].word);
            if (i >= 0) {
                yields->push_back(i);
                continue;
            }
            int flag = culprit(expanded[k], forms, word);
            if (hasflag(mask, flag)) {
                clearflag(mask, flag);
                changed = true;
            }
        }
        if (!changed)
            return true;
    }
}

// A dictionary line and the key that keeps the lines of one word together.
struct OutLine {
    Codes upper;
    std::string text;
};

}  // namespace

Munched munch(const Language& l, const std::vector<std::string>& input, const Progress& progress) {
    const LangTable& lang = l.lang;
    RuleIndex rules(l.prefixes, l.suffixes);
    WordList list(lang, input);
    FlagSlots flags(rules);
    FormCounts forms(lang, rules, list, flags);

    const WordSet& words = list.words;
    CandidateSets sets;
    std::vector<std::array<uint32_t, MASKWORDS>> masks(static_cast<std::size_t>(words.size()));
    std::vector<int32_t> yields;
    for (int32_t i = 0; i < words.size(); i++) {
        if (progress && i % 4096 == 0)
            progress(static_cast<std::size_t>(i), static_cast<std::size_t>(words.size()));
        uint32_t* mask = masks[static_cast<std::size_t>(i)].data();
        Codes w = words.wordcodes(i);
        Root r = rootofline(lang, w, mask);
        yields.clear();
        if (r.spelled == w) {
            screenflags(rules, forms, i, r, mask);
            // A line without flags prints its word, which reads back as itself, since
            // it was read from text; only roots with flags need their expansion.
            if (!hasanyflag(mask))
                yields.assign(1, i);
            else if (!settle(lang, rules, list, forms, i, r, mask, &yields))
                yields.clear();
        }
        sets.add(yields);
    }

    Munched out;
    std::vector<char> covered(static_cast<std::size_t>(words.size()), 0);
    std::vector<OutLine> lines;
    for (int32_t k : greedycover(sets, words.size())) {
        for (uint32_t j = sets.starts[static_cast<std::size_t>(k)]; j < sets.starts[static_cast<std::size_t>(k) + 1];
             j++)
            covered[static_cast<std::size_t>(sets.items[j])] = 1;
        Codes w = words.wordcodes(k);
        lines.push_back({uppercased(lang, w),
                         dictionaryline(bytesof(lang, w), lang.flagmarker, masks[static_cast<std::size_t>(k)].data())});
    }
    std::sort(lines.begin(), lines.end(), [](const OutLine& a, const OutLine& b) {
        return a.upper != b.upper ? a.upper < b.upper : a.text < b.text;
    });
    for (OutLine& line : lines)
        out.lines.push_back(std::move(line.text));
    for (int32_t i = 0; i < words.size(); i++) {
        if (!covered[static_cast<std::size_t>(i)])
            out.unreachable.push_back(bytesof(lang, words.wordcodes(i)));
    }
    return out;
}

}  // namespace tabulon
