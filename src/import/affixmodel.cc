/*
 * Works out which forms a word gets from the rules of a Hunspell affix file, once as Hunspell
 * makes them and once as Tabulon's own rules would. The constructor merges each rule's strip
 * string into its conditions, records in why the reason a rule is not carried over, and indexes
 * the rules by the character tested first. The Hunspell side works on the word as spelled and
 * ignores why; the Tabulon side tests capitals and uses carried rules only. limitaffixlength,
 * flatten and unflatten change why later and recount the classes, so forms asked for afterwards
 * can differ.
 */
#include "import/affixmodel.h"

#include <algorithm>
#include <map>

#include "config.h"
#include "lang/affixform.h"

namespace tabulon::hunspell {

namespace {

bool has(const std::optional<Flag>& special, const std::vector<Flag>& flags) {
    return special && hasflag(flags, *special);
}

}  // namespace

AffixModel::AffixModel(const AffixData& aff, const Alphabet& abc, std::unordered_set<ustring> forbidden)
    : aff_(aff), abc_(abc), forbidden_(std::move(forbidden)) {
    const SpecialFlags& sp = aff.special;
    info_.resize(aff.rules.size());
    for (size_t r = 0; r < aff.rules.size(); ++r) {
        const HunRule& rule = aff.rules[r];
        RuleInfo& ri = info_[r];
        size_t n = rule.cond.size(), s = rule.strip.size();
        // One set per tested position, enough for both the condition and the strip string, lined
        // up at the word's start for a prefix and at its end for a suffix. A suffix that strips
        // "ty" under the condition "y" gets len 2: "y" goes to position 1, then the strip string
        // puts "t" at 0 and meets the "y" at 1.
        size_t len = std::max(n, s);
        CharSet any;
        any.any = true;
        ri.cond.assign(len, any);
        for (size_t k = 0; k < n; ++k)
            ri.cond[rule.prefix ? k : len - n + k] = rule.cond[k];
        for (size_t k = 0; k < s; ++k) {
            size_t pos = rule.prefix ? k : len - s + k;
            CharSet both;
            if (!intersect(ri.cond[pos], singlechar(rule.strip[k]), both))
                ri.never = true;
            ri.cond[pos] = both;
        }
        for (CharSet& set : ri.cond) {
            // Characters that no word holds never meet a condition: leave them out.
            set.chars.erase(
                std::remove_if(set.chars.begin(), set.chars.end(), [&](char32_t c) { return !abc.holds(c); }),
                set.chars.end());
            // A negated set that has lost all its characters excludes nothing a word can hold, so
            // only a plain set left empty rules out every match.
            if (!set.any && !set.negated && set.chars.empty())
                ri.never = true;
            CharSet caps = set;
            for (char32_t& c : caps.chars)
                c = abc.upper(c);
            // Capitals can upset the order and bring duplicates: "Ba" becomes "BA", and "Aa"
            // becomes "AA".
            std::sort(caps.chars.begin(), caps.chars.end());
            caps.chars.erase(std::unique(caps.chars.begin(), caps.chars.end()), caps.chars.end());
            ri.capscond.push_back(std::move(caps));
        }
        ri.circumfix = has(sp.circumfix, rule.cont);
        bool needs = has(sp.needaffix, rule.cont);
        bool onlycompound = has(sp.onlyincompound, rule.cont);
        ri.standalone = !ri.circumfix && !needs && !onlycompound;
        for (Flag f : rule.cont) {
            if (aff.classes.count(f))
                ri.affixcont.push_back(f);
        }
        ri.capsadd = abc.upper(rule.add);
        // Whether the added text survives a trip through capitals: "ies" comes back from "IES"
        // unchanged, while "X" would come back as "x".
        ri.lowerstable = abc.lower(ri.capsadd) == rule.add;
        ri.upperstable = ri.capsadd == rule.add;
        auto spellable = [&](const ustring& t) {
            return std::all_of(t.begin(), t.end(), [&](char32_t c) { return abc.holds(c); });
        };
        // The first reason that fits is kept, so the order decides what is recorded for a rule
        // with several. len counts stripped characters too: a strip string longer than
        // MAXCONDITIONS is refused even under a short condition.
        if (!spellable(rule.strip) || !spellable(rule.add)) {
            ri.why = Uncarried::unspellable;
        } else if (ri.never) {
            ri.why = Uncarried::nevermatches;
        } else if (len > static_cast<size_t>(MAXCONDITIONS)) {
            ri.why = Uncarried::toomanyconditions;
        } else if (rule.strip.empty() && rule.add.empty()) {
            ri.why = Uncarried::empty;
        } else if (ri.circumfix) {
            ri.why = Uncarried::circumfix;
        } else if (needs) {
            ri.why = Uncarried::needsaffix;
        } else if (onlycompound) {
            ri.why = Uncarried::onlyincompound;
        } else if (!ri.lowerstable) {
            ri.why = Uncarried::capitals;
        }
        // Index by the character that the condition tests first.
        RuleIndex& idx = index_[rule.flag];
        if (len == 0) {
            idx.wild.push_back(r);
            continue;
        }
        const CharSet& key = ri.cond[rule.prefix ? 0 : len - 1];
        if (key.any || key.negated) {
            idx.wild.push_back(r);
        } else {
            ustring keys;
            for (char32_t c : key.chars)
                keys.push_back(abc.upper(c));
            std::sort(keys.begin(), keys.end());
            // Without this a set such as "[aA]" would file the rule twice under "A", and a walk of
            // that list would meet it twice.
            keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
            for (char32_t k : keys)
                idx.bykey[k].push_back(r);
        }
    }
    for (const auto& [f, cls] : aff.classes) {
        ClassFacts& cf = facts_[f];
        cf.prefix = cls.prefix;
        cf.cross = cls.cross;
        recount(f);
    }
    if (!forbidden_.empty())
        findrisky();
    // Rules with the same kind and condition share a number.
    std::map<std::u32string, size_t> ids;
    condids_.resize(aff.rules.size());
    for (size_t r = 0; r < aff.rules.size(); ++r) {
        std::u32string key(1, aff.rules[r].prefix ? U'p' : U's');
        for (const CharSet& set : info_[r].cond) {
            key += set.any ? U'.' : set.negated ? U'^' : U'[';
            key += set.chars;
            key += U']';
        }
        // ids.size() is the next free number and is taken only when the key is new, so the numbers
        // run from 0 without gaps. A suffix with the sets "[^ae]" and "[y]" has the key
        // "s^ae][y]".
        auto [it, fresh] = ids.emplace(std::move(key), ids.size());
        condids_[r] = it->second;
    }
    condidcount_ = ids.size();
}

// The half of happlies that needs only the rule and the length n; hcondition is the other half,
// and both must hold. With 2 characters to strip, n must be 3 or more, or exactly 2 under
// fullstrip. The test n > 0 keeps an empty word from passing under fullstrip when nothing is
// stripped.
bool AffixModel::hlength(size_t r, size_t n) const {
    size_t s = aff_.rules[r].strip.size();
    return !info_[r].never && (n > s || (aff_.fullstrip && n == s && n > 0));
}

bool AffixModel::tlength(size_t r, size_t n) const {
    return info_[r].carried() && n > aff_.rules[r].strip.size();
}

bool AffixModel::hcondition(size_t r, std::u32string_view w) const {
    return matches(aff_.rules[r].prefix, info_[r].cond, w);
}

bool AffixModel::tcondition(size_t r, std::u32string_view caps) const {
    return matches(aff_.rules[r].prefix, info_[r].capscond, caps);
}

// Runs the rules backwards from each forbidden word without a look at conditions or flags, so the
// set may hold roots that no rule really turns into one.
void AffixModel::findrisky() {
    // The roots that one suffix, one prefix, or a prefix and a suffix could turn into a
    // forbidden word.
    std::vector<size_t> pre, suf;
    for (size_t r = 0; r < aff_.rules.size(); ++r)
        (aff_.rules[r].prefix ? pre : suf).push_back(r);
    auto unsuffix = [&](const ustring& w, size_t r, ustring& root) {
        const HunRule& rule = aff_.rules[r];
        if (w.size() < rule.add.size() || w.compare(w.size() - rule.add.size(), rule.add.size(), rule.add) != 0)
            return false;
        root = w.substr(0, w.size() - rule.add.size()) + rule.strip;
        return true;
    };
    auto unprefix = [&](const ustring& w, size_t r, ustring& root) {
        const HunRule& rule = aff_.rules[r];
        if (w.size() < rule.add.size() || w.compare(0, rule.add.size(), rule.add) != 0)
            return false;
        root = rule.strip + w.substr(rule.add.size());
        return true;
    };
    ustring a, b;
    for (const ustring& w : forbidden_) {
        for (size_t s : suf) {
            if (unsuffix(w, s, a))
                risky_.insert(a);
        }
        for (size_t p : pre) {
            if (!unprefix(w, p, a))
                continue;
            risky_.insert(a);
            // The prefix is undone first because it goes on last: with "undenies" forbidden,
            // taking off "un" gives "denies", and undoing a suffix that puts "ies" for "y" gives
            // "deny".
            for (size_t s : suf) {
                if (unsuffix(a, s, b))
                    risky_.insert(b);
            }
        }
    }
}

void AffixModel::limitaffixlength(int maxtotal) {
    // The compiler warns when the largest suffix difference plus the largest prefix difference
    // plus 1 passes maxtotal. Keep the split between the two that drops the fewest rules.
    std::vector<int> pre, suf;
    for (size_t r = 0; r < info_.size(); ++r) {
        if (!info_[r].carried())
            continue;
        const HunRule& rule = aff_.rules[r];
        int d = std::abs(static_cast<int>(rule.add.size()) - static_cast<int>(rule.strip.size()));
        (rule.prefix ? pre : suf).push_back(d);
    }
    int budget = maxtotal - 1;
    int bestp = -1;
    size_t bestdropped = SIZE_MAX;
    // p is the largest prefix difference allowed, budget - p the largest for suffixes. With
    // maxtotal 20, prefix differences 3 and 2 and suffix differences 17 and 4, p = 2 drops one
    // rule and so does p = 3. The strict comparison keeps the first, 2, so the prefix rule with
    // difference 3 goes.
    for (int p = 0; p <= budget; ++p) {
        size_t dropped = 0;
        for (int d : pre)
            dropped += d > p;
        for (int d : suf)
            dropped += d > budget - p;
        if (dropped < bestdropped) {
            bestdropped = dropped;
            bestp = p;
        }
    }
    if (bestdropped == 0)
        return;
    for (size_t r = 0; r < info_.size(); ++r) {
        if (!info_[r].carried())
            continue;
        const HunRule& rule = aff_.rules[r];
        int d = std::abs(static_cast<int>(rule.add.size()) - static_cast<int>(rule.strip.size()));
        if (d > (rule.prefix ? bestp : budget - bestp))
            info_[r].why = Uncarried::affixlength;
    }
    for (auto& [f, cf] : facts_)
        recount(f);
}

// Renews the stored count that hascarried reads, so a change to why has to be followed by this. A
// flag without a class or without facts is left alone.
void AffixModel::recount(Flag f) {
    auto it = aff_.classes.find(f);
    auto cf = facts_.find(f);
    if (it == aff_.classes.end() || cf == facts_.end())
        return;
    cf->second.carried = static_cast<size_t>(std::count_if(it->second.rules.begin(), it->second.rules.end(),
                                                           [this](size_t r) { return info_[r].carried(); }));
}

void AffixModel::flatten(Flag f) {
    auto it = aff_.classes.find(f);
    if (it == aff_.classes.end())
        return;
    for (size_t r : it->second.rules) {
        // Rules already refused keep their own reason. unflatten looks for this mark alone, so it
        // does not bring those back.
        if (info_[r].carried())
            info_[r].why = Uncarried::flattened;
    }
    recount(f);
}

void AffixModel::unflatten(Flag f) {
    auto it = aff_.classes.find(f);
    if (it == aff_.classes.end())
        return;
    for (size_t r : it->second.rules) {
        if (info_[r].why == Uncarried::flattened)
            info_[r].why = Uncarried::none;
    }
    recount(f);
}

bool AffixModel::cross(Flag f) const {
    const ClassFacts* cf = facts(f);
    return cf && cf->cross;
}

bool AffixModel::prefix(Flag f) const {
    const ClassFacts* cf = facts(f);
    return cf && cf->prefix;
}

bool AffixModel::hascarried(Flag f) const {
    const ClassFacts* cf = facts(f);
    return cf && cf->carried > 0;
}

bool AffixModel::happlies(size_t r, std::u32string_view w) const {
    const RuleInfo& ri = info_[r];
    if (ri.never)
        return false;
    const HunRule& rule = aff_.rules[r];
    size_t n = w.size(), s = rule.strip.size();
    if (!(n > s || (aff_.fullstrip && n == s && n > 0)))
        return false;
    return matches(rule.prefix, ri.cond, w);
}

// Expects happlies to have passed: with a word shorter than the strip string, substr would throw
// for a prefix and the length would wrap round for a suffix. "deny" with strip "y" and add "ies"
// gives "den" + "ies".
ustring AffixModel::happly(size_t r, std::u32string_view w) const {
    const HunRule& rule = aff_.rules[r];
    size_t s = rule.strip.size();
    if (rule.prefix)
        return rule.add + ustring(w.substr(s));
    return ustring(w.substr(0, w.size() - s)) + rule.add;
}

// w1 is the root with suffix rule r already applied. Adds w1 itself, w1 with a second suffix, and
// both under the prefixes that may combine with them, with no check for duplicates.
void AffixModel::addhunspellsuffixed(const DicEntry& e, size_t r, const ustring& w1, std::vector<ustring>& out) const {
    const RuleInfo& ri = info_[r];
    const HunRule& rule = aff_.rules[r];
    if (ri.standalone)
        out.push_back(w1);
    // Prefixes on an affixed form: those of the root and those of the continuation, when every
    // affix of the form combines.
    auto prefixes = [&](const ustring& w, bool circumfix) {
        for (const std::vector<Flag>* flags : {&e.flags, &ri.affixcont}) {
            for (Flag p : *flags) {
                if (!prefix(p) || !cross(p))
                    continue;
                candidates(p, w, [&](size_t rp) {
                    // Both sides have to be circumfix or neither: a circumfix suffix gets no plain
                    // prefix, and a plain suffix no circumfix one.
                    if (info_[rp].circumfix != circumfix)
                        return;
                    if (has(aff_.special.onlyincompound, aff_.rules[rp].cont))
                        return;
                    if (happlies(rp, w))
                        out.push_back(happly(rp, w));
                });
            }
        }
    };
    // A second suffix named by the continuation, and prefixes on top when all three combine. A
    // form with a CIRCUMFIX suffix is a word only with a CIRCUMFIX prefix.
    for (Flag s2 : ri.affixcont) {
        if (prefix(s2))
            continue;
        candidates(s2, w1, [&](size_t r2) {
            const RuleInfo& ri2 = info_[r2];
            if (has(aff_.special.onlyincompound, aff_.rules[r2].cont) || !happlies(r2, w1))
                return;
            ustring w2 = happly(r2, w1);
            bool circumfix = ri.circumfix || ri2.circumfix;
            // Has to come before the push below, which moves w2 away. It also runs when the second
            // suffix is not standalone, since a prefix may still make a word of the form.
            if (cross(rule.flag) && cross(s2))
                prefixes(w2, circumfix);
            if (!circumfix && ri2.standalone)
                out.push_back(std::move(w2));
        });
    }
    if (cross(rule.flag))
        prefixes(w1, ri.circumfix);
}

// unsortedhunspellforms gives up only at the start of a flag, so it can return true with more than
// limit forms after the last one; the final test catches that. On false the list may be
// incomplete.
bool AffixModel::hunspellforms(const DicEntry& e, std::vector<ustring>& out, size_t limit) const {
    if (!unsortedhunspellforms(e, out, limit))
        return false;
    sortforms(out);
    return out.size() <= limit;
}

bool AffixModel::unsortedhunspellforms(const DicEntry& e, std::vector<ustring>& out, size_t limit) const {
    out.clear();
    const SpecialFlags& sp = aff_.special;
    // Such an entry yields no forms here, with or without affixes. The answer is still true,
    // because nothing was cut short by the limit.
    if (has(sp.forbidden, e.flags) || has(sp.onlyincompound, e.flags))
        return true;
    const ustring& root = e.word;
    if (!has(sp.needaffix, e.flags))
        out.push_back(root);
    for (Flag f : e.flags) {
        const ClassFacts* cls = facts(f);
        if (!cls)
            continue;
        if (out.size() > limit)
            return false;
        if (!cls->prefix) {
            candidates(f, root, [&](size_t r) {
                if (out.size() <= limit && happlies(r, root))
                    addhunspellsuffixed(e, r, happly(r, root), out);
            });
            continue;
        }
        candidates(f, root, [&](size_t r) {
            if (!happlies(r, root))
                return;
            const RuleInfo& ri = info_[r];
            ustring w1 = happly(r, root);
            // Hunspell takes a CIRCUMFIX prefix without a suffix too.
            const auto& cont = aff_.rules[r].cont;
            if (ri.standalone || (ri.circumfix && !has(sp.needaffix, cont) && !has(sp.onlyincompound, cont)))
                out.push_back(w1);
            for (Flag c : ri.affixcont) {
                if (!prefix(c)) {
                    // A suffix that the prefix's continuation allows with it.
                    if (!cross(c) || !cross(f))
                        continue;
                    // The suffix goes on first, so it is tested on the root, and the prefix is
                    // then tested again on ws: that it fitted the bare root is not enough.
                    candidates(c, root, [&](size_t rs) {
                        if (!happlies(rs, root) || info_[rs].circumfix != ri.circumfix)
                            return;
                        ustring ws = happly(rs, root);
                        if (happlies(r, ws))
                            out.push_back(happly(r, ws));
                    });
                } else if (aff_.complexprefixes) {
                    candidates(c, w1, [&](size_t r2) {
                        if (info_[r2].standalone && happlies(r2, w1))
                            out.push_back(happly(r2, w1));
                    });
                }
            }
        });
    }
    if (!forbidden_.empty()) {
        // Done after all the forms are made, so that it catches a forbidden spelling however it
        // came about, the bare root included.
        out.erase(std::remove_if(out.begin(), out.end(), [this](const ustring& w) { return forbidden_.count(w) != 0; }),
                  out.end());
    }
    return true;
}

bool AffixModel::tapplies(size_t r, std::u32string_view caps) const {
    const RuleInfo& ri = info_[r];
    if (!ri.carried())
        return false;
    const HunRule& rule = aff_.rules[r];
    // The strip string is among the conditions (RuleInfo::cond).
    return leavesroot(caps.size(), rule.strip.size()) && matches(rule.prefix, ri.capscond, caps);
}

ustring AffixModel::tform(size_t pre, size_t suf, CapClass cls, std::u32string_view word,
                          std::u32string_view caps) const {
    ustring out;
    tform(pre, suf, cls, word, caps, out);
    return out;
}

// SIZE_MAX for pre or suf means no affix on that side. Nothing is checked here: the callers below
// test each rule with tapplies first, and a pair with leavesroot as well. caps must be the
// capitals of word, and cls its class.
void AffixModel::tform(size_t pre, size_t suf, CapClass cls, std::u32string_view word, std::u32string_view caps,
                       ustring& out) const {
    static const ustring none;
    const ustring& padd = pre == SIZE_MAX ? none : info_[pre].capsadd;
    const ustring& sadd = suf == SIZE_MAX ? none : info_[suf].capsadd;
    size_t ps = pre == SIZE_MAX ? 0 : aff_.rules[pre].strip.size();
    size_t ss = suf == SIZE_MAX ? 0 : aff_.rules[suf].strip.size();
    // The compiler's form of the line as written: a mixed word keeps its letters.
    affixform<char32_t>(abc_, cls, cls == CAP_MIXED ? word : caps, padd, ps, sadd, ss, out);
}

ustring AffixModel::tabulonform(size_t r, const ustring& word) const {
    ustring caps = abc_.upper(word);
    if (!tapplies(r, caps))
        return ustring();
    CapClass cls = capclassof(word, abc_);
    return aff_.rules[r].prefix ? tform(r, SIZE_MAX, cls, word, caps) : tform(SIZE_MAX, r, cls, word, caps);
}

bool AffixModel::tabulonflagapplies(const ustring& word, Flag f) const {
    if (!isaffix(f))
        return false;
    ustring caps = abc_.upper(word);
    bool applies = false;
    candidates(f, caps, [&](size_t r) { applies = applies || tapplies(r, caps); });
    return applies;
}

// Appends without clearing out, so one list can gather the forms of several flags. Only single
// affixes are made here; pairs come from eachtabulonform.
void AffixModel::tabulonflagforms(const ustring& word, Flag f, std::vector<ustring>& out) const {
    if (!isaffix(f))
        return;
    CapClass cls = capclassof(word, abc_);
    ustring caps = abc_.upper(word);
    bool pre = prefix(f);
    candidates(f, caps, [&](size_t r) {
        if (!tapplies(r, caps))
            return;
        out.push_back(pre ? tform(r, SIZE_MAX, cls, word, caps) : tform(SIZE_MAX, r, cls, word, caps));
    });
}

// Calls make(prefix rule, suffix rule) for the affixed forms, with SIZE_MAX for a side that is
// absent: first the single affixes, then the pairs in which both classes are cross.
template <class F>
void AffixModel::eachtabulonform(std::u32string_view caps, const std::vector<Flag>& flags, F&& make) const {
    std::vector<size_t> crosspre, crosssuf;
    for (Flag f : flags) {
        if (!isaffix(f))
            continue;
        bool pre = prefix(f), x = cross(f);
        candidates(f, caps, [&](size_t r) {
            if (!tapplies(r, caps))
                return;
            if (pre) {
                make(r, SIZE_MAX);
            } else {
                make(SIZE_MAX, r);
            }
            if (x)
                (pre ? crosspre : crosssuf).push_back(r);
        });
    }
    // Pairs wait until all flags are read, so a prefix meets suffixes named before or after it.
    // Each rule was tested on the bare word alone, so the strips are checked together here: on 4
    // letters, strips of 2 and of 3 each leave something, but together they would take 5.
    for (size_t p : crosspre) {
        for (size_t s : crosssuf) {
            if (!leavesroot(caps.size(), aff_.rules[p].strip.size(), aff_.rules[s].strip.size()))
                continue;
            make(p, s);
        }
    }
}

void AffixModel::tabulonforms(const ustring& word, const std::vector<Flag>& flags, std::vector<ustring>& out) const {
    out.clear();
    out.push_back(word);
    CapClass cls = capclassof(word, abc_);
    ustring caps = abc_.upper(word);
    eachtabulonform(caps, flags, [&](size_t p, size_t s) { out.push_back(tform(p, s, cls, word, caps)); });
    sortforms(out);
}

// Makes the same forms as the overload above, but writes each straight into the slot that next()
// hands out and does not sort: the bare word stays first and repeated forms are not looked for.
void AffixModel::tabulonforms(const ustring& word, const std::vector<Flag>& flags, FormList& out) const {
    out.clear();
    out.next() = word;
    CapClass cls = capclassof(word, abc_);
    ustring caps = abc_.upper(word);
    eachtabulonform(caps, flags, [&](size_t p, size_t s) { tform(p, s, cls, word, caps, out.next()); });
}

}  // namespace tabulon::hunspell
