// The two meanings of the same rules: what Hunspell derives from a dictionary entry, and what
// tabulon derives from a dictionary line of the imported files. The import compares the two to
// keep the words the same.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "import/affixdata.h"
#include "import/alphabet.h"
#include "import/dicreader.h"
#include "import/formlist.h"

namespace tabulon::hunspell {

// Why a Hunspell rule is not written into the tabulon file.
enum class Uncarried {
    none,
    nevermatches,
    toomanyconditions,
    empty,
    circumfix,
    needsaffix,
    onlyincompound,
    affixlength,
    capitals,
    unspellable,
    flattened
};

// What the import knows about one Hunspell rule.
struct RuleInfo {
    Condition cond;      // the rule's condition and its strip string together, per position
    Condition capscond;  // cond through the output's upper-case map
    bool never = false;  // some position allows no character
    Uncarried why = Uncarried::none;
    bool standalone = true;       // the affixed form is a word by itself
    bool circumfix = false;       // the continuation holds CIRCUMFIX
    std::vector<Flag> affixcont;  // continuation flags that name affix classes
    bool lowerstable = false;     // the add string reads the same through the output's case maps in lower case
    bool upperstable = false;     // ... and in capitals
    ustring capsadd;              // the add string through the output's upper-case map

    // True when the rule is written into the tabulon file.
    bool carried() const { return why == Uncarried::none; }
};

// Rules of one affix class, found by the character their condition tests first.
struct RuleIndex {
    std::unordered_map<char32_t, std::vector<size_t>> bykey;
    std::vector<size_t> wild;
};

// What the conversion asks of an affix class over and over, kept in one hash table entry: the
// kind, the cross product setting and how many of its rules are carried (the affix file's
// ordered map and a walk over the rules cost more, per question, than the questions' work).
struct ClassFacts {
    bool prefix = false;
    bool cross = false;
    size_t carried = 0;  // rules of the class that are carried
};

class AffixModel {
public:
    // Prepares the rules of aff for words spelled in abc; forbidden holds the roots that
    // FORBIDDENWORD entries forbid.
    AffixModel(const AffixData& aff, const Alphabet& abc, std::unordered_set<ustring> forbidden);

    // Marks rules that tabulon's total affix length would not hold as not carried.
    void limitaffixlength(int maxtotal);
    // Marks the carried rules of class f as flattened: not written, their forms lines of their own.
    void flatten(Flag f);
    // Carries the flattened rules of class f again.
    void unflatten(Flag f);

    // What the import knows of each rule, by rule index.
    const std::vector<RuleInfo>& info() const { return info_; }
    // The affix file read.
    const AffixData& affixes() const { return aff_; }
    // The output's characters.
    const Alphabet& alphabet() const { return abc_; }

    // True when Hunspell applies rule r to word.
    bool happlies(size_t r, std::u32string_view word) const;
    // The form that Hunspell's rule r makes of word.
    ustring happly(size_t r, std::u32string_view word) const;
    // Every word that Hunspell accepts from the entry, sorted, without repeats; false when they
    // pass limit.
    bool hunspellforms(const DicEntry& entry, std::vector<ustring>& out, size_t limit = SIZE_MAX) const;
    // The same words in the order made, repeats kept, for a caller that finds the repeats itself
    // faster than a sort would; false when the making stopped early for passing limit (the
    // words without repeats may pass it too).
    bool unsortedhunspellforms(const DicEntry& entry, std::vector<ustring>& out, size_t limit = SIZE_MAX) const;

    // The number shared by the rules whose conditions (with their strip strings) are the same.
    size_t condid(size_t r) const { return condids_[r]; }
    // How many such numbers there are.
    size_t condidcount() const { return condidcount_; }
    // True when Hunspell's rule r may apply to a word of n characters, its condition aside.
    bool hlength(size_t r, size_t n) const;
    // True when tabulon's rule r may apply to a word of n characters, its condition aside.
    bool tlength(size_t r, size_t n) const;
    // True when the condition of rule r holds for word as Hunspell tests it.
    bool hcondition(size_t r, std::u32string_view word) const;
    // True when the condition of rule r holds for a word in capitals as tabulon tests it.
    bool tcondition(size_t r, std::u32string_view capitals) const;

    // True when tabulon applies the carried rule r to a word given in capitals.
    bool tapplies(size_t r, std::u32string_view capitals) const;
    // Every word that tabulon derives from a line of word and flags, sorted, without repeats.
    void tabulonforms(const ustring& word, const std::vector<Flag>& flags, std::vector<ustring>& out) const;
    // The same words in the order made, repeats kept: for the questions that need no order, the
    // sort and the fresh strings saved.
    void tabulonforms(const ustring& word, const std::vector<Flag>& flags, FormList& out) const;
    // The form that tabulon derives from word through the single rule r, or "" when none.
    ustring tabulonform(size_t r, const ustring& word) const;
    // The forms that one flag of a line derives by itself (no cross products), appended.
    void tabulonflagforms(const ustring& word, Flag flag, std::vector<ustring>& out) const;
    // True when one flag of a line derives some form by itself: tabulonflagforms without making
    // the forms.
    bool tabulonflagapplies(const ustring& word, Flag flag) const;

    // The rules of a class that may apply to a word, found through its first or last character.
    template <class F>
    void candidates(Flag cls, std::u32string_view word, F&& f) const;

    // True when the flag names a prefix or suffix class.
    bool isaffix(Flag f) const { return facts_.count(f) != 0; }
    // True when the class's rules combine with the other kind ("Y").
    bool cross(Flag f) const;
    // True when the class holds prefixes.
    bool prefix(Flag f) const;
    // True when some rule of the class is carried.
    bool hascarried(Flag f) const;
    // True when one affix, or a prefix and a suffix, could make a forbidden word of the root.
    bool risky(const ustring& root) const { return risky_.count(root) != 0; }

private:
    // Affixed form of a word as tabulon spells it for a line of class cls.
    ustring tform(size_t pre, size_t suf, CapClass cls, std::u32string_view word, std::u32string_view capitals) const;
    // The same form written into out, reusing its memory.
    void tform(size_t pre, size_t suf, CapClass cls, std::u32string_view word, std::u32string_view capitals,
               ustring& out) const;
    // Calls make(pre, suf) for each affixed form of a line (SIZE_MAX where an affix is missing),
    // the line's word itself aside.
    template <class F>
    void eachtabulonform(std::u32string_view capitals, const std::vector<Flag>& flags, F&& make) const;
    // Fills risky_ from forbidden_.
    void findrisky();
    // Counts the carried rules of class f again.
    void recount(Flag f);
    // The facts of class f, or nullptr when f names no affix class.
    const ClassFacts* facts(Flag f) const {
        auto it = facts_.find(f);
        return it == facts_.end() ? nullptr : &it->second;
    }
    // Appends the words that Hunspell derives from w1, the form that suffix rule r made of the
    // entry's root: w1 itself, second suffixes and prefixes.
    void addhunspellsuffixed(const DicEntry& e, size_t r, const ustring& w1, std::vector<ustring>& out) const;

    const AffixData& aff_;
    const Alphabet& abc_;
    std::unordered_set<ustring> forbidden_;
    std::unordered_set<ustring> risky_;
    std::vector<RuleInfo> info_;
    std::unordered_map<Flag, RuleIndex> index_;
    std::unordered_map<Flag, ClassFacts> facts_;
    std::vector<size_t> condids_;
    size_t condidcount_ = 0;
};

template <class F>
void AffixModel::candidates(Flag cls, std::u32string_view word, F&& f) const {
    auto it = index_.find(cls);
    if (it == index_.end() || word.empty())
        return;
    const RuleIndex& idx = it->second;
    bool pre = prefix(cls);
    char32_t key = abc_.upper(pre ? word.front() : word.back());
    auto k = idx.bykey.find(key);
    if (k != idx.bykey.end()) {
        for (size_t r : k->second)
            f(r);
    }
    for (size_t r : idx.wild)
        f(r);
}

}  // namespace tabulon::hunspell
