#include "import/converter.h"

#include <algorithm>

namespace tabulon::hunspell {

namespace {

bool has(const std::optional<Flag>& special, const std::vector<Flag>& flags) {
    return special && hasflag(flags, *special);
}

}  // namespace

void Converter::count(const DicEntry& e) {
    const SpecialFlags& sp = model_.affixes().special;
    stats_.keepcase += has(sp.keepcase, e.flags);
    stats_.nosuggest += has(sp.nosuggest, e.flags);
    stats_.substandard += has(sp.substandard, e.flags);
    stats_.warn += has(sp.warn, e.flags);
    stats_.forceucase += has(sp.forceucase, e.flags);
    bool compound = false, rule = false, unknown = false;
    for (Flag f : e.flags) {
        compound |= hasflag(sp.compound, f);
        rule |= hasflag(sp.compoundrule, f);
    }
    for (Flag f : e.flags) {
        if (model_.isaffix(f) || model_.isaffix(f | prefixbit) || hasflag(sp.compound, f) ||
            hasflag(sp.compoundrule, f))
            continue;
        const std::optional<Flag>* roles[] = {&sp.needaffix,      &sp.circumfix,   &sp.forbidden,   &sp.keepcase,
                                              &sp.onlyincompound, &sp.nosuggest,   &sp.substandard, &sp.warn,
                                              &sp.forceucase,     &sp.lemmapresent};
        bool known = false;
        for (auto* role : roles)
            known |= (*role && **role == f);
        if (!known)
            unknown = true;
    }
    stats_.compound += compound;
    stats_.compoundrule += rule;
    stats_.unknownflags += unknown;
}

void ConditionCache::start(size_t ids) {
    for (int side = 0; side < 2; ++side) {
        if (stamp_[side].size() < ids) {
            stamp_[side].assign(ids, 0);
            value_[side].assign(ids, false);
        }
    }
    if (++generation_ == 0) {
        for (auto& s : stamp_)
            std::fill(s.begin(), s.end(), 0);
        generation_ = 1;
    }
}

bool Converter::provable(const ustring& word, const std::vector<Flag>& flags, bool derived,
                         std::vector<size_t>* continuing, std::vector<Flag>& carried) {
    // A line derives exactly Hunspell's words when every rule applies to the word in both
    // meanings alike, the affixes keep their spelling in the word's capitalization, and no prefix
    // reaches into the part that a suffix changes. A root's continuing rules are collected for
    // lines of their own; an affixed form continues no further, and combines no prefix with a
    // suffix.
    carried.clear();
    if (model_.risky(word))
        return false;
    const Alphabet& abc = model_.alphabet();
    if (!spelledbyclass(word, abc))
        return false;
    CapClass cls = capclassof(word, abc);
    ustring caps = abc.upper(word);
    const size_t n = word.size();
    conditions_.start(model_.condidcount());
    size_t maxsufstrip = 0, minprefixroom = SIZE_MAX;
    bool crosssuf = false, prefixpastword = false;
    bool ok = true;
    for (Flag f : flags) {
        if (!model_.isaffix(f))
            continue;
        bool pre = model_.prefix(f), x = model_.cross(f);
        // On a word with an initial capital tabulon would capitalize the prefix: each prefixed form
        // gets a line of its own instead, and the flag stays off the line.
        bool offline = pre && cls == CAP_INITIAL;
        if (offline && !continuing)
            return false;
        model_.candidates(f, word, [&](size_t r) {
            if (!ok)
                return;
            const RuleInfo& ri = model_.info()[r];
            const HunRule& rule = model_.affixes().rules[r];
            size_t id = model_.condid(r);
            bool h = model_.hlength(r, n) && conditions_.get(id, 0, [&] { return model_.hcondition(r, word); });
            if (offline) {
                if (h && (!ri.standalone || !ri.affixcont.empty()))
                    ok = false;
                if (h && ok)
                    continuing->push_back(r);
                return;
            }
            if (h && ri.why == Uncarried::empty && ri.standalone) {
                // The form is the word itself; only its continuation counts.
                if (!ri.affixcont.empty() && !derived) {
                    if (continuing)
                        continuing->push_back(r);
                    else
                        ok = false;
                }
                return;
            }
            bool t = model_.tlength(r, n) && conditions_.get(id, 1, [&] { return model_.tcondition(r, caps); });
            if (h && !t && ri.standalone && continuing && (!derived || pre)) {
                // A rule that tabulon does not apply here: its form gets a line of its own.
                continuing->push_back(r);
                return;
            }
            if (x && pre) {
                // Every prefix that could apply after a suffix must see the same letters.
                size_t need = std::max(ri.cond.size(), rule.strip.size() + 1);
                minprefixroom = std::min(minprefixroom, need > n ? 0 : n - need);
                // Hunspell tests the condition on the suffixed form, which may be long enough when
                // the root is not.
                prefixpastword |= need > n;
            }
            if (h != t || (h && !ri.standalone)) {
                ok = false;
                return;
            }
            if (!h)
                return;
            if (!ri.affixcont.empty() && !derived) {
                if (!continuing) {
                    ok = false;
                    return;
                }
                continuing->push_back(r);
            }
            if (!(cls == CAP_ALL ? ri.upperstable : ri.lowerstable))
                ok = false;
            if (x && !pre) {
                crosssuf = true;
                maxsufstrip = std::max(maxsufstrip, rule.strip.size());
            }
        });
        if (!ok)
            return false;
        if (model_.hascarried(f) && !offline)
            carried.push_back(f);
    }
    if (crosssuf && (prefixpastword || maxsufstrip > minprefixroom))
        return false;
    return true;
}

bool Converter::prefixline(const ustring& word, size_t r, const std::vector<Flag>& flags, std::vector<OutLine>& out) {
    // The prefixed form takes the combining suffixes of the line it comes from, when no suffix
    // reaches the letters that the prefix tests or strips, and the prefix none that a suffix tests.
    const HunRule& rule = model_.affixes().rules[r];
    const RuleInfo& ri = model_.info()[r];
    if (!ri.affixcont.empty())
        return false;
    OutLine line{model_.happly(r, word), {}};
    std::vector<Flag> suffixes;
    if (model_.cross(rule.flag)) {
        const size_t n = word.size();
        size_t need = std::max(ri.cond.size(), rule.strip.size() + 1);
        bool room = true;
        for (Flag s : flags) {
            if (!model_.isaffix(s) || model_.prefix(s) || !model_.cross(s))
                continue;
            suffixes.push_back(s);
            model_.candidates(s, word, [&](size_t rs) {
                const HunRule& sr = model_.affixes().rules[rs];
                size_t sneed = std::max(model_.info()[rs].cond.size(), sr.strip.size() + 1);
                if (need + sr.strip.size() > n || sneed + rule.strip.size() > n)
                    room = false;
            });
        }
        if (!room)
            return false;
    }
    normalizeflags(suffixes);
    if (!provable(line.word, suffixes, true, nullptr, line.flags))
        return false;
    out.push_back(std::move(line));
    return true;
}

bool Converter::quick(const DicEntry& e, std::vector<OutLine>& out) {
    const SpecialFlags& sp = model_.affixes().special;
    if (has(sp.needaffix, e.flags) || has(sp.circumfix, e.flags))
        return false;
    continuing_.clear();
    std::vector<Flag> carried;
    if (!provable(e.word, e.flags, false, &continuing_, carried))
        return false;
    size_t first = out.size();
    out.push_back({e.word, carried});
    auto fail = [&]() {
        out.resize(first);
        return false;
    };
    std::vector<size_t> inner;
    for (size_t r : continuing_) {
        const HunRule& rule = model_.affixes().rules[r];
        const RuleInfo& ri = model_.info()[r];
        if (rule.prefix) {
            if (!prefixline(e.word, r, e.flags, out))
                return fail();
            continue;
        }
        // The suffixed form takes its continuation, and the root's combining prefixes when the
        // suffix combines.
        OutLine line{model_.happly(r, e.word), {}};
        std::vector<Flag> flags;
        for (Flag c : ri.affixcont) {
            if (!model_.prefix(c) || (model_.cross(c) && model_.cross(rule.flag)))
                flags.push_back(c);
        }
        if (model_.cross(rule.flag)) {
            for (Flag p : e.flags) {
                if (model_.prefix(p) && model_.cross(p))
                    flags.push_back(p);
            }
        }
        normalizeflags(flags);
        inner.clear();
        if (!provable(line.word, flags, true, &inner, line.flags))
            return fail();
        ustring w1 = line.word;
        out.push_back(std::move(line));
        for (size_t rp : inner) {
            if (!prefixline(w1, rp, flags, out))
                return fail();
        }
    }
    ++stats_.rootlines;
    ++stats_.quick;
    stats_.derivedlines += static_cast<long>(out.size() - first - 1);
    return true;
}

bool Converter::allfound(const FormIndex& words) {
    tpos_.clear();
    for (const ustring& w : tforms_) {
        size_t at = words.find(w);
        if (at == FormIndex::npos)
            return false;
        tpos_.push_back(at);
    }
    return true;
}

void Converter::prune(OutLine& line, const FormIndex& words) {
    auto& flags = line.flags;
    auto contains = [&words](const ustring& w) { return words.has(w); };
    model_.tabulonforms(line.word, flags, tforms_);
    if (allfound(words))
        return;
    // Flags whose own forms are not all words of the entry come off.
    for (size_t i = 0; i < flags.size();) {
        scratch_.clear();
        model_.tabulonflagforms(line.word, flags[i], scratch_);
        bool ok = std::all_of(scratch_.begin(), scratch_.end(), contains);
        if (ok) {
            ++i;
        } else {
            ++stats_.flagsexpanded[flags[i]];
            flags.erase(flags.begin() + static_cast<long>(i));
        }
    }
    // Then cross products: take off combining prefixes, then combining suffixes, until the line
    // derives no word that the entry does not.
    for (;;) {
        model_.tabulonforms(line.word, flags, tforms_);
        if (allfound(words))
            return;
        auto victim =
            std::find_if(flags.begin(), flags.end(), [&](Flag f) { return model_.prefix(f) && model_.cross(f); });
        if (victim == flags.end()) {
            victim = std::find_if(flags.begin(), flags.end(), [&](Flag f) { return model_.cross(f); });
        }
        if (victim == flags.end()) {
            flags.clear();
            tforms_.clear();
            tforms_.next() = line.word;
            allfound(words);
            return;
        }
        ++stats_.flagsexpanded[*victim];
        flags.erase(victim);
    }
}

void Converter::dropidle(std::vector<OutLine>& out, size_t first) const {
    for (size_t i = first; i < out.size(); ++i) {
        std::vector<Flag>& flags = out[i].flags;
        const ustring& word = out[i].word;
        flags.erase(std::remove_if(flags.begin(), flags.end(),
                                   [&](Flag f) { return model_.isaffix(f) && !model_.tabulonflagapplies(word, f); }),
                    flags.end());
    }
}

void Converter::convert(const DicEntry& e, std::vector<OutLine>& out) {
    const size_t first = out.size();
    convertentry(e, out);
    dropidle(out, first);
}

void Converter::convertentry(const DicEntry& e, std::vector<OutLine>& out) {
    ++stats_.entries;
    count(e);
    const SpecialFlags& sp = model_.affixes().special;
    if (has(sp.forbidden, e.flags)) {
        ++stats_.forbidden;
        return;
    }
    if (has(sp.onlyincompound, e.flags)) {
        ++stats_.onlyincompound;
        return;
    }
    if (quick(e, out))
        return;
    const size_t first = out.size();
    // Hunspell's words in the order made: the index finds the repeats, and only the few words
    // that get lines of their own below are sorted.
    bool made = model_.unsortedhunspellforms(e, hforms_, maxforms);
    if (made)
        hindex_.build(hforms_);
    if (!made || hindex_.distinct() > maxforms) {
        stats_.toomanyforms = true;
        return;
    }
    if (hforms_.empty()) {
        ++stats_.nowords;
        return;
    }
    auto contains = [this](const ustring& w) { return hindex_.has(w); };
    bool rootok = contains(e.word);
    std::vector<Flag> carried;
    for (Flag f : e.flags) {
        if (model_.hascarried(f))
            carried.push_back(f);
    }
    if (rootok)
        out.push_back({e.word, carried});
    // An affixed form that continues (or stands for a root that needs an affix) gets a line.
    for (Flag f : e.flags) {
        if (!model_.isaffix(f))
            continue;
        bool pre = model_.prefix(f);
        model_.candidates(f, e.word, [&](size_t r) {
            const RuleInfo& ri = model_.info()[r];
            if (!ri.standalone || !model_.happlies(r, e.word))
                return;
            OutLine line{model_.happly(r, e.word), {}};
            // A form that continues, that tabulon spells otherwise or not at all, or that stands for
            // a root that needs an affix, gets a line, with the flags of the other kind that combine.
            bool differs = model_.tabulonform(r, e.word) != line.word;
            if (ri.affixcont.empty() && !differs && (rootok || pre))
                return;
            for (Flag c : ri.affixcont) {
                if (model_.hascarried(c))
                    line.flags.push_back(c);
            }
            if (model_.cross(f)) {
                for (Flag p : e.flags) {
                    if (model_.prefix(p) != pre && model_.cross(p) && model_.hascarried(p))
                        line.flags.push_back(p);
                }
            }
            normalizeflags(line.flags);
            if (contains(line.word))
                out.push_back(std::move(line));
        });
    }
    // A prefix that tabulon spells otherwise on an affixed form gets a line of its own too, with
    // that form's combining suffixes.
    for (size_t i = first + (rootok ? 1 : 0), end = out.size(); i < end; ++i) {
        const ustring word = out[i].word;
        const std::vector<Flag> flags = out[i].flags;
        for (Flag p : flags) {
            if (!model_.prefix(p))
                continue;
            model_.candidates(p, word, [&](size_t r) {
                const RuleInfo& ri = model_.info()[r];
                if (!ri.standalone || !model_.happlies(r, word))
                    return;
                OutLine line{model_.happly(r, word), {}};
                if (model_.tabulonform(r, word) == line.word || !contains(line.word))
                    return;
                if (model_.cross(p)) {
                    for (Flag s : flags) {
                        if (!model_.prefix(s) && model_.cross(s))
                            line.flags.push_back(s);
                    }
                }
                out.push_back(std::move(line));
            });
        }
    }
    // Every form a line derives is one of hforms_ (the lines' words are, and prune leaves only
    // flags whose forms are): marking them by position replaces a sorted list of them all.
    derived_.assign(hforms_.size(), 0);
    for (size_t i = first; i < out.size(); ++i) {
        prune(out[i], hindex_);  // leaves the positions of the line's forms in tpos_
        for (size_t at : tpos_)
            derived_[at] = 1;
        if (i == first && rootok) {
            ++stats_.rootlines;
        } else {
            ++stats_.derivedlines;
        }
    }
    long before = static_cast<long>(out.size());
    scratch_.clear();
    for (size_t k = 0; k < hforms_.size(); ++k) {
        if (!derived_[k] && hindex_.find(hforms_[k]) == k)
            scratch_.push_back(hforms_[k]);
    }
    std::sort(scratch_.begin(), scratch_.end());
    for (ustring& w : scratch_)
        out.push_back({std::move(w), {}});
    long added = static_cast<long>(out.size()) - before;
    stats_.expandedlines += added;
    stats_.expandedentries += added > 0;
}

}  // namespace tabulon::hunspell
