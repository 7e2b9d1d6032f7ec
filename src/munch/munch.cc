#include "munch/munch.h"

#include <algorithm>
#include <array>
#include <memory>
#include <span>
#include <thread>

#include "dict/wordentry.h"
#include "lang/affixform.h"
#include "lang/capclass.h"
#include "munch/cover.h"
#include "munch/growarray.h"
#include "munch/wordset.h"
#include "spell/affixing.h"
#include "spell/entries.h"
#include "spell/expansion.h"

namespace tabulon {

namespace {

// The flags that have rules, numbered densely, so a count per flag is a small row.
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

// The rules a root may take, by the last code of the root (suffixes) or its first
// (prefixes): a rule is listed under every code its strip string and its condition
// on that end let through, so a root looks only at rules that may fit it.
struct RuleBuckets {
    std::vector<std::vector<const StoredRule*>> suffixbylast;
    std::vector<std::vector<const StoredRule*>> prefixbyfirst;

    explicit RuleBuckets(const RuleIndex& rules);
};

RuleBuckets::RuleBuckets(const RuleIndex& rules) : suffixbylast(NCODES), prefixbyfirst(NCODES) {
    // A flag beyond the entries' masks (a byte from 128 on) is held by no root.
    for (std::size_t f = 0; f < MASKBITS; f++) {
        for (const StoredRule* r : rules.suffixbyflag[f]) {
            for (std::size_t c = 1; c < NCODES; c++) {
                bool strip = r->strip.empty() || r->strip.back() == c;
                bool cond = r->condcount == 0 || ((r->condmasks[c] >> (r->condcount - 1)) & 1);
                if (strip && cond)
                    suffixbylast[c].push_back(r);
            }
        }
        for (const StoredRule* r : rules.prefixbyflag[f]) {
            for (std::size_t c = 1; c < NCODES; c++) {
                bool strip = r->strip.empty() || r->strip.front() == c;
                bool cond = r->condcount == 0 || (r->condmasks[c] & 1);
                if (strip && cond)
                    prefixbyfirst[c].push_back(r);
            }
        }
    }
}

// For one root and each flag: how many of the flag's rules fit the root, and how
// many of those give it a form that is in the list. A form counts only when it
// also reads back to the root through the rule (its capitals, less the added
// codes, with the strip string), as a form of the list found from its end would.
// Once a rule of a flag fits and its form is missing, the root cannot take the
// flag, and the flag's other rules are not looked at: the counts of such a flag
// stay short of each other and tell nothing more.
class FormCounts {
public:
    FormCounts(const LangTable& lang, const RuleBuckets& buckets, const WordSet& words, const FlagSlots& flags)
        : lang_(lang),
          buckets_(buckets),
          words_(words),
          flags_(flags),
          fitting_(flags.count),
          present_(flags.count),
          missing_(flags.count) {}
    // Counts the rules for the root spelled `w` (class `cls`, capitals `upper`).
    void count(const Codes& w, int cls, const Codes& upper);
    int fitting(int flag) const { return at(fitting_, flag); }
    // The count of present forms stops at 255, as one byte a flag held it.
    int present(int flag) const { return at(present_, flag); }

private:
    int at(const std::vector<int>& row, int flag) const {
        int s = flags_.slot[static_cast<std::size_t>(flag)];
        return s < 0 ? 0 : row[static_cast<std::size_t>(s)];
    }
    void countrule(const StoredRule& r, bool prefix, const Codes& w, int cls, const Codes& upper);

    const LangTable& lang_;
    const RuleBuckets& buckets_;
    const WordSet& words_;
    const FlagSlots& flags_;
    std::vector<int> fitting_;
    std::vector<int> present_;
    std::vector<char> missing_;  // a fitting rule of the flag gives a form not in the list
    Codes form_;
};

void FormCounts::count(const Codes& w, int cls, const Codes& upper) {
    std::fill(fitting_.begin(), fitting_.end(), 0);
    std::fill(present_.begin(), present_.end(), 0);
    std::fill(missing_.begin(), missing_.end(), 0);
    if (upper.empty())
        return;
    for (const StoredRule* r : buckets_.suffixbylast[upper.back()])
        countrule(*r, false, w, cls, upper);
    for (const StoredRule* r : buckets_.prefixbyfirst[upper.front()])
        countrule(*r, true, w, cls, upper);
}

void FormCounts::countrule(const StoredRule& r, bool prefix, const Codes& w, int cls, const Codes& upper) {
    auto slot = static_cast<std::size_t>(flags_.slot[r.flag]);
    if (missing_[slot])
        return;
    const ichar* u = upper.data();
    if (!(prefix ? prefixfits(r, u, upper.size()) : suffixfits(r, u, upper.size())))
        return;
    fitting_[slot]++;
    // Until the form is found.
    missing_[slot] = 1;
    std::span<const ichar> none;
    if (prefix)
        affixform<ichar>(TableCases{lang_}, static_cast<CapClass>(cls), std::span<const ichar>(w), r.add,
                         r.strip.size(), none, 0, form_);
    else
        affixform<ichar>(TableCases{lang_}, static_cast<CapClass>(cls), std::span<const ichar>(w), none, 0, r.add,
                         r.strip.size(), form_);
    // A form keeps at least one letter of its root besides the added ones.
    std::size_t a = r.add.size();
    std::size_t n = form_.size();
    if (n <= a)
        return;
    std::size_t addat = prefix ? 0 : n - a;
    std::size_t rootat = prefix ? a : 0;
    std::size_t rootin = prefix ? r.strip.size() : 0;
    for (std::size_t i = 0; i < a; i++) {
        if (lang_.uppermap[form_[addat + i]] != r.add[i])
            return;
    }
    for (std::size_t i = 0; i < n - a; i++) {
        if (lang_.uppermap[form_[rootat + i]] != upper[rootin + i])
            return;
    }
    if (words_.find(form_) < 0)
        return;
    missing_[slot] = 0;
    if (present_[slot] < UINT8_MAX)
        present_[slot]++;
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

// The flags of which every rule that fits the root (and at least one does) gives
// it a form of the list: a first cut, before the forms of two rules together.
void screenflags(const FormCounts& forms, uint32_t* mask) {
    for (int flag = 0; flag < MASKBITS; flag++) {
        int present = forms.present(flag);
        if (present != 0 && forms.fitting(flag) == present)
            setflag(mask, flag);
    }
}

// The flag to give up for a form that is not in the list: the rule's own flag,
// or, for a form of two rules together, the flag that gives fewer forms alone.
int culprit(const Form& f, const FormCounts& forms) {
    if (f.prefix == nullptr || f.suffix == nullptr)
        return (f.prefix != nullptr ? f.prefix : f.suffix)->flag;
    int p = f.prefix->flag;
    int s = f.suffix->flag;
    return forms.present(p) < forms.present(s) ? p : s;
}

// Settles the flags of `r` (in `mask`, screened, which r.mask points to) with the
// expansion itself: while some form is not in the list, gives up a flag that makes
// it. Fills *yields with the words the line then gives; false when the line does
// not give the word itself (a spelling that no line prints).
bool settle(const LangTable& lang, const RuleIndex& rules, const WordSet& words, const FormCounts& forms, int32_t word,
            const Root& r, uint32_t* mask, std::vector<int32_t>* yields) {
    std::vector<Form> expanded;
    for (;;) {
        expanded.clear();
        expandroot(lang, rules, r, 0, &expanded);
        if (expanded.empty() || expanded.front().prefix != nullptr || expanded.front().suffix != nullptr ||
            expanded.front().word != r.spelled)
            return false;
        yields->assign(1, word);
        bool changed = false;
        for (std::size_t k = 1; k < expanded.size(); k++) {
            int32_t i = words.find(expanded[k].word);
            if (i >= 0) {
                yields->push_back(i);
                continue;
            }
            int flag = culprit(expanded[k], forms);
            if (hasflag(mask, flag)) {
                clearflag(mask, flag);
                changed = true;
            }
        }
        if (!changed)
            return true;
    }
}

// The flags of the roots that have any, by word number, in the order of the
// words: each mask in the bits of the flags' dense numbers, a few bytes a root.
class Masks {
public:
    explicit Masks(const FlagSlots& flags) : flags_(flags), words_((flags.count + 31) / 32) {}

    void add(int32_t word, const uint32_t* mask) {
        ids_.push_back(word);
        std::array<uint32_t, MASKWORDS> packed{};
        for (int flag = 0; flag < MASKBITS; flag++) {
            if (hasflag(mask, flag)) {
                auto slot = static_cast<std::size_t>(flags_.slot[static_cast<std::size_t>(flag)]);
                packed[slot / 32] |= uint32_t{1} << (slot % 32);
            }
        }
        for (std::size_t k = 0; k < words_; k++)
            bits_.push_back(packed[k]);
    }
    // The mask of `word`, no flags when it has none.
    std::array<uint32_t, MASKWORDS> of(int32_t word) const {
        std::array<uint32_t, MASKWORDS> mask{};
        std::size_t lo = 0;
        std::size_t hi = ids_.size();
        while (lo < hi) {
            std::size_t mid = lo + (hi - lo) / 2;
            if (ids_[mid] < word)
                lo = mid + 1;
            else
                hi = mid;
        }
        if (lo == ids_.size() || ids_[lo] != word)
            return mask;
        for (int flag = 0; flag < MASKBITS; flag++) {
            int slot = flags_.slot[static_cast<std::size_t>(flag)];
            if (slot >= 0 && ((bits_[lo * words_ + static_cast<std::size_t>(slot) / 32] >> (slot % 32)) & 1))
                setflag(mask.data(), flag);
        }
        return mask;
    }

private:
    const FlagSlots& flags_;
    std::size_t words_;  // of the packed bits, per root
    GrowArray<int32_t> ids_;
    GrowArray<uint32_t> bits_;
};

// A dictionary line and the key that keeps the lines of one word together.
struct OutLine {
    Codes upper;
    std::string text;
};

// Tells `progress` of phase `phase` every 4096 items, and of the start and end.
void tell(const MunchProgress& progress, const char* phase, std::size_t done, std::size_t total) {
    if (progress && (done % 4096 == 0 || done == total))
        progress(phase, done, total);
}

// What the word loop finds for a run of words, kept until the sets and masks take
// it in the order of the words.
struct Found {
    std::vector<int32_t> items;     // the words each root's line gives, one root after another
    std::vector<std::size_t> ends;  // of each word of the run, where its items end
    std::vector<std::pair<int32_t, std::array<uint32_t, MASKWORDS>>> masks;
};

// Looks at words [from, to) as roots: the flags each takes and the words its line gives.
void lookat(const LangTable& lang, const RuleIndex& rules, const WordSet& words, FormCounts& forms, int32_t from,
            int32_t to, Found* found) {
    found->items.clear();
    found->ends.clear();
    found->masks.clear();
    std::vector<int32_t> yields;
    Codes w;
    for (int32_t i = from; i < to; i++) {
        std::array<uint32_t, MASKWORDS> mask{};
        words.wordcodes(i, &w);
        Root r = rootofline(lang, w, mask.data());
        yields.clear();
        if (r.spelled == w) {
            forms.count(w, r.cls, r.upper);
            screenflags(forms, mask.data());
            // A line without flags prints its word, which reads back as itself, since
            // it was read from text; only roots with flags need their expansion.
            if (!hasanyflag(mask.data()))
                yields.assign(1, i);
            else if (!settle(lang, rules, words, forms, i, r, mask.data(), &yields))
                yields.clear();
        }
        if (hasanyflag(mask.data()))
            found->masks.push_back({i, mask});
        found->items.insert(found->items.end(), yields.begin(), yields.end());
        found->ends.push_back(found->items.size());
    }
}

// Words looked at by one worker at a time; a few of them, since each root is
// looked at alone: a worker for each core up to WORKERS.
constexpr int32_t RUN = 8192;
constexpr unsigned WORKERS = 4;

}  // namespace

Munched munch(const Language& l, const WordSet& words, const MunchProgress& progress) {
    const LangTable& lang = l.lang;
    RuleIndex rules(l.prefixes, l.suffixes);
    FlagSlots flags(rules);
    RuleBuckets buckets(rules);

    auto nwords = static_cast<std::size_t>(words.size());
    unsigned nworkers = words.size() > RUN ? std::clamp(std::thread::hardware_concurrency(), 1u, WORKERS) : 1;
    std::vector<FormCounts> forms;
    for (unsigned t = 0; t < nworkers; t++)
        forms.emplace_back(lang, buckets, words, flags);
    std::vector<Found> found(nworkers);
    auto sets = std::make_unique<CandidateSets>();
    Masks masks(flags);
    for (int32_t start = 0; start < words.size(); start += RUN * static_cast<int32_t>(nworkers)) {
        for (int32_t i = start; i < std::min(words.size(), start + RUN * static_cast<int32_t>(nworkers)); i += 4096)
            tell(progress, "words", static_cast<std::size_t>(i), nwords);
        auto run = [&](unsigned t) {
            int32_t from = std::min(words.size(), start + RUN * static_cast<int32_t>(t));
            lookat(lang, rules, words, forms[t], from, std::min(words.size(), from + RUN), &found[t]);
        };
        std::vector<std::thread> workers;
        for (unsigned t = 1; t < nworkers; t++)
            workers.emplace_back(run, t);
        run(0);
        for (std::thread& worker : workers)
            worker.join();
        int32_t i = start;
        for (const Found& f : found) {
            auto m = f.masks.begin();
            for (std::size_t k = 0; k < f.ends.size(); k++, i++) {
                if (m != f.masks.end() && m->first == i)
                    masks.add(i, (m++)->second.data());
                std::size_t begin = k == 0 ? 0 : f.ends[k - 1];
                sets->add(i, std::span<const int32_t>(f.items).subspan(begin, f.ends[k] - begin));
            }
        }
    }

    std::vector<int32_t> picked = greedycover(
        *sets, words.size(), [&](std::size_t done, std::size_t total) { tell(progress, "cover", done, total); });
    std::vector<char> covered(nwords, 0);
    for (int32_t k : picked)
        sets->eachitem(k, [&](int32_t item) { covered[static_cast<std::size_t>(item)] = 1; });
    // The largest part, done with before the lines are made.
    sets.reset();
    Munched out;
    std::vector<OutLine> lines;
    Codes w;
    for (std::size_t p = 0; p < picked.size(); p++) {
        tell(progress, "lines", p, picked.size());
        int32_t k = picked[p];
        words.wordcodes(k, &w);
        lines.push_back({uppercased(lang, w), dictionaryline(bytesof(lang, w), lang.flagmarker, masks.of(k).data())});
    }
    std::sort(lines.begin(), lines.end(), [](const OutLine& a, const OutLine& b) {
        return a.upper != b.upper ? a.upper < b.upper : a.text < b.text;
    });
    for (OutLine& line : lines)
        out.lines.push_back(std::move(line.text));
    for (int32_t i = 0; i < words.size(); i++) {
        if (!covered[static_cast<std::size_t>(i)]) {
            words.wordcodes(i, &w);
            out.unreachable.push_back(bytesof(lang, w));
        }
    }
    return out;
}

}  // namespace tabulon
