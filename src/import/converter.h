// Turns Hunspell dictionary entries into tabulon dictionary lines that derive the same words.
#pragma once

#include <map>
#include <vector>

#include "import/affixmodel.h"
#include "import/dicreader.h"
#include "import/formindex.h"

namespace tabulon::hunspell {

// One line of the imported dictionary, in Hunspell flags (mapped to bytes when written).
struct OutLine {
    ustring word;
    std::vector<Flag> flags;
};

// Counts of what the conversion did with the entries (addstats in conversion.h sums them field
// by field: a new one goes there too).
struct ConvertStats {
    long entries = 0;
    long forbidden = 0;        // FORBIDDENWORD entries left out
    long onlyincompound = 0;   // ONLYINCOMPOUND entries left out
    long nowords = 0;          // entries that yield no word alone
    long rootlines = 0;        // lines for a root with its flags
    long quick = 0;            // entries whose line was proven by its rules alone
    long derivedlines = 0;     // lines for an affixed form with its continuation flags
    long expandedlines = 0;    // lines for single forms that no flag could give
    long expandedentries = 0;  // entries that needed such lines
    long keepcase = 0, nosuggest = 0, compound = 0, compoundrule = 0, substandard = 0, warn = 0, forceucase = 0;
    long unknownflags = 0;               // entries with flags that name no affix class and no role
    std::map<Flag, long> flagsexpanded;  // per flag: the lines from which it was taken off
    bool toomanyforms = false;           // an entry derives more than maxforms words
};

// The most words that one entry may derive.
constexpr size_t maxforms = 200000;

// The results of condition tests on one word, shared by the rules with the same condition.
class ConditionCache {
public:
    // Forgets the results of the word before.
    void start(size_t ids);
    // The result for condition id on side (0 Hunspell, 1 tabulon), computed by test the first time.
    template <class F>
    bool get(size_t id, int side, F&& test) {
        if (stamp_[side][id] != generation_) {
            stamp_[side][id] = generation_;
            value_[side][id] = test();
        }
        return value_[side][id];
    }

private:
    std::vector<unsigned> stamp_[2];
    std::vector<bool> value_[2];
    unsigned generation_ = 0;
};

class Converter {
public:
    Converter(const AffixModel& model) : model_(model) {}

    // Converts one entry, appending its lines.
    void convert(const DicEntry& entry, std::vector<OutLine>& out);
    // What the conversion did so far.
    const ConvertStats& stats() const { return stats_; }

private:
    void convertentry(const DicEntry& entry, std::vector<OutLine>& out);
    // Takes off the lines from first on the affix flags none of whose rules tabulon applies to
    // the line's word: they derive nothing, and lint would rightly warn about each.
    void dropidle(std::vector<OutLine>& out, size_t first) const;
    // Writes the entry's lines when its rules alone prove that they derive Hunspell's words.
    bool quick(const DicEntry& entry, std::vector<OutLine>& out);
    // Adds the line of the form that prefix rule r makes of word, with the combining suffixes of
    // flags, when its rules prove it.
    bool prefixline(const ustring& word, size_t r, const std::vector<Flag>& flags, std::vector<OutLine>& out);
    // True when a line of word and flags is proven by its rules; carried gets its flags.
    bool provable(const ustring& word, const std::vector<Flag>& flags, bool derived, std::vector<size_t>* continuing,
                  std::vector<Flag>& carried);
    // Takes flags off a line until it derives only words of the entry (those that words
    // indexes); leaves its forms in tforms_ and their positions among the words in tpos_.
    void prune(OutLine& line, const FormIndex& words);
    // True when every form of tforms_ is one of words; fills tpos_ with their positions, so
    // that marking them needs no second look-up.
    bool allfound(const FormIndex& words);
    // Counts the entry's flags that the report names.
    void count(const DicEntry& entry);

    const AffixModel& model_;
    ConvertStats stats_;
    std::vector<ustring> hforms_, scratch_;
    FormList tforms_;
    std::vector<size_t> tpos_;
    std::vector<size_t> continuing_;
    FormIndex hindex_;  // hforms_ (in the order made, repeats kept), for the questions whether a form is Hunspell's
    std::vector<char> derived_;  // per form of hforms_: some line derives it
    ConditionCache conditions_;
};

}  // namespace tabulon::hunspell
