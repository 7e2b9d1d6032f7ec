// More flags than fit in the flag bytes: the rarest are flattened, their forms written out as
// lines of their own, and the imported files still derive exactly the words of the source.
#include <gtest/gtest.h>

#include "import/flagmap.h"
#include "importfixture.h"

using namespace tabulon;

using namespace importtest;

namespace {

// A Hunspell language built flag by flag (FLAG num or FLAG long), with the words its entries
// derive: every rule is unconditional and combines, so the words follow from the flags alone.
class FlagLanguage {
public:
    explicit FlagLanguage(bool longflags) : long_(longflags) {
        aff_ = std::string("SET UTF-8\nFLAG ") + (long_ ? "long" : "num") + "\n";
    }

    // Flag k as the files write it.
    std::string name(int k) const {
        if (!long_)
            return std::to_string(k);
        return {static_cast<char>('A' + k / 26), static_cast<char>('a' + k % 26)};
    }
    // Suffix flag k with one rule per text in adds, each continuing with flag cont (0: none).
    void suffix(int k, const std::vector<std::string>& adds, int cont = 0) { cls(k, false, adds, cont); }
    // Prefix flag k with one rule per text in adds.
    void prefix(int k, const std::vector<std::string>& adds) { cls(k, true, adds, 0); }
    // A dictionary entry; its words go to words().
    void entry(const std::string& word, const std::vector<int>& flags) {
        std::string field;
        for (int f : flags)
            field += (field.empty() || long_ ? "" : ",") + name(f);
        entries_.push_back(word + (flags.empty() ? "" : "/" + field));
        words_.insert(word);
        std::vector<std::string> prefixed;
        for (int f : flags) {
            if (classes_.at(f).prefix) {
                for (const std::string& p : classes_.at(f).adds)
                    prefixed.push_back(p);
            }
        }
        for (const std::string& p : prefixed)
            words_.insert(p + word);
        for (int f : flags) {
            const Class& c = classes_.at(f);
            if (c.prefix)
                continue;
            for (const std::string& s : c.adds) {
                std::vector<std::string> forms = {word + s};
                if (c.cont) {
                    for (const std::string& s2 : classes_.at(c.cont).adds)
                        forms.push_back(word + s + s2);
                }
                for (const std::string& w : forms) {
                    words_.insert(w);
                    for (const std::string& p : prefixed)
                        words_.insert(p + w);
                }
            }
        }
    }
    std::string aff() const { return aff_; }
    std::string dic() const {
        std::string out = std::to_string(entries_.size()) + "\n";
        for (const std::string& e : entries_)
            out += e + "\n";
        return out;
    }
    const std::set<std::string>& words() const { return words_; }

private:
    struct Class {
        bool prefix;
        std::vector<std::string> adds;
        int cont;
    };
    void cls(int k, bool prefix, const std::vector<std::string>& adds, int cont) {
        std::string kind = prefix ? "PFX " : "SFX ";
        aff_ += kind + name(k) + " Y " + std::to_string(adds.size()) + "\n";
        for (const std::string& a : adds)
            aff_ += kind + name(k) + " 0 " + a + (cont ? "/" + name(cont) : "") + " .\n";
        classes_[k] = {prefix, adds, cont};
    }

    bool long_;
    std::string aff_;
    std::vector<std::string> entries_;
    std::map<int, Class> classes_;
    std::set<std::string> words_;
};

// Two letters for a number, so that words and affixes stay letters.
std::string letters(int k) {
    return {static_cast<char>('a' + k / 26 % 26), static_cast<char>('a' + k % 26)};
}

// True when the affix file defines Hunspell flag name (each definition names its source flag).
bool defines(const tabulon::hunspell::ImportResult& r, const std::string& name) {
    return r.affixfile.find("# " + name + "\n") != std::string::npos;
}

// A language of 131 flags: prefix 1 and suffixes 2..60 on two entries each, suffixes 61..130 on
// one entry each; the rule of 61 continues with cont, which no entry names. r61 has no prefix,
// r62 has prefix 1.
FlagLanguage rarelanguage(bool longflags, int cont, const std::vector<int>& common) {
    FlagLanguage lang(longflags);
    lang.prefix(1, {"re"});
    for (int k : common)
        lang.suffix(k, {"z" + letters(k)});
    lang.suffix(cont, {"q" + letters(cont)});
    for (int k = 61; k <= 130; ++k)
        lang.suffix(k, {"y" + letters(k)}, k == 61 ? cont : 0);
    for (int k : common) {
        lang.entry("a" + letters(k), {k});
        lang.entry("b" + letters(k), {1, k});
    }
    for (int k = 61; k <= 130; ++k)
        lang.entry("r" + letters(k), k == 62 ? std::vector<int>{1, k} : std::vector<int>{k});
    return lang;
}

struct RareCase {
    const char* name;
    int cont;                    // the flag only a continuation names
    std::vector<int> common;     // the flags on two entries
    std::vector<int> flattened;  // the rarest: one entry, one line, the lowest flags
    std::vector<int> kept;
    const char* report;
};

std::vector<int> range(int from, int to, int skip = 0) {
    std::vector<int> out;
    for (int k = from; k <= to; ++k) {
        if (k != skip)
            out.push_back(k);
    }
    return out;
}

TEST(Flatten, TheRarestFlagsAreWrittenOutAndTheWordsStayTheSame) {
    const RareCase cases[] = {
        // 61's forms keep their continuation flag; 62's keep the prefix they combine with.
        {"rare_flag_with_a_continuation",
         200,
         range(2, 60),
         range(61, 69),
         {1, 2, 60, 70, 130, 200},
         "flattened: 9 flags of 131 used (122 fit), the rarest, written out by expansion: 9 entries, 8 lines added"},
        // A flag that only a continuation names is flattened on the forms that carry it.
        {"continuation_only_flag",
         3,
         range(2, 60, 3),
         {3, 61, 62, 63, 64, 65, 66, 67},
         {1, 2, 4, 68, 130},
         "flattened: 8 flags of 130 used (122 fit), the rarest, written out by expansion: 7 entries, 7 lines added"},
    };
    for (bool longflags : {false, true}) {
        for (const RareCase& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (longflags ? " (FLAG long)" : " (FLAG num)"));
            FlagLanguage lang = rarelanguage(longflags, c.cont, c.common);
            auto r = importok(lang.aff(), lang.dic());
            EXPECT_EQ(expandedwords(r), lang.words());
            EXPECT_EQ(hashwords(r), lang.words());
            for (int k : c.flattened)
                EXPECT_FALSE(defines(r, lang.name(k))) << "flattened " << lang.name(k);
            for (int k : c.kept)
                EXPECT_TRUE(defines(r, lang.name(k))) << "kept " << lang.name(k);
            EXPECT_NE(r.report.find(c.report), std::string::npos) << r.report;
            expectbuildsilently(r);
        }
    }
}

TEST(Flatten, FormsOfAFlattenedFlagKeepTheFlagsThatStillApply) {
    FlagLanguage lang = rarelanguage(false, 200, range(2, 60));
    auto r = importok(lang.aff(), lang.dic());
    std::set<std::string> lines = dictset(r);
    // r61's suffixed form carries the continuation 200, and r62's the prefix 1: neither is a word
    // list of its own.
    for (const std::string& form : {"r" + letters(61) + "y" + letters(61), "r" + letters(62) + "y" + letters(62)}) {
        auto it = lines.lower_bound(form + "/");
        ASSERT_NE(it, lines.end()) << form << "\n" << r.dictionary;
        EXPECT_EQ(it->substr(0, form.size() + 1), form + "/") << form << "\n" << r.dictionary;
        EXPECT_EQ(it->size(), form.size() + 2) << "one flag: " << *it;
    }
    EXPECT_EQ(lines.count("r" + letters(63)), 1u) << "the flag is off the root's line";
    EXPECT_NE(r.report.find("9 entries, 8 lines added"), std::string::npos) << r.report;
}

TEST(Flatten, AFlagWhoseFormsWouldBeTooManyIsKeptAndAnotherFlattened) {
    // Prefix 129 and suffix 130 with 450 rules each, on one entry: written out, its cross products
    // pass the 200000 words an entry may derive. The other flags stand on two entries each.
    // others is the same language without that entry.
    FlagLanguage lang(false), others(false);
    std::vector<std::string> pre, suf;
    for (int i = 0; i < 450; ++i) {
        pre.push_back("p" + letters(i));
        suf.push_back("s" + letters(i));
    }
    for (FlagLanguage* l : {&lang, &others}) {
        for (int k = 1; k <= 128; ++k)
            l->suffix(k, {"z" + letters(k)});
        l->prefix(129, pre);
        l->suffix(130, suf);
        for (int k = 1; k <= 128; ++k) {
            l->entry("a" + letters(k), {k});
            l->entry("b" + letters(k), {k});
        }
    }
    lang.entry("root", {129, 130});
    auto r = importok(lang.aff(), lang.dic());
    EXPECT_TRUE(defines(r, "129") && defines(r, "130")) << r.report;
    for (int k = 1; k <= 8; ++k)
        EXPECT_FALSE(defines(r, std::to_string(k))) << k;
    EXPECT_TRUE(defines(r, "9"));
    EXPECT_NE(
        r.report.find(
            "flattened: 8 flags of 130 used (122 fit), the rarest, written out by expansion: 16 entries, 16 lines "
            "added (1, 2, 3, 4, 5, 6, 7, 8); 2 kept, as written out an entry derives more than 200000 words (root)"),
        std::string::npos)
        << r.report;
    // The entry stays one line with both flags. expand looks back over a line's forms for
    // repeats, which a line of 200000 forms makes slow: the other lines' words are compared.
    auto lines = dictset(r);
    auto root = lines.lower_bound("root/");
    ASSERT_NE(root, lines.end());
    EXPECT_EQ(root->substr(0, 5), "root/");
    EXPECT_EQ(root->size(), 7u) << "one line with both flags: " << *root;
    tabulon::hunspell::ImportResult rest = r;
    rest.dictionary.erase(rest.dictionary.find(*root + "\n"), root->size() + 1);
    EXPECT_EQ(expandedwords(rest), others.words());
}

TEST(Flatten, WhenFlatteningPassesTheLineLimitTheErrorSaysHowManyAndWhy) {
    // 130 flags of three rules on one entry each: 130 lines; flattening 8 of them adds 24.
    FlagLanguage lang(false);
    for (int k = 1; k <= 130; ++k)
        lang.suffix(k, {"x" + letters(k), "y" + letters(k), "z" + letters(k)});
    for (int k = 1; k <= 130; ++k)
        lang.entry("w" + letters(k), {k});
    tabulon::hunspell::ImportLimits limits;
    limits.maxlines = 140;
    auto r = tabulon::hunspell::importhunspell(lang.aff(), lang.dic(), {"t.aff", "t.dic", "o.aff", "o.dict"}, nullptr,
                                               limits);
    ASSERT_FALSE(r.ok);
    EXPECT_TRUE(r.affixfault);
    EXPECT_EQ(
        r.error,
        "too many flags: the dictionary lines use 130 affix flags, 122 fit, and flattening the 8 rarest by expansion "
        "fails: the forms that need lines of their own (continuation classes, rules tabulon cannot hold) pass 140 "
        "lines");
    limits.maxlines = 154;
    r = tabulon::hunspell::importhunspell(lang.aff(), lang.dic(), {"t.aff", "t.dic", "o.aff", "o.dict"}, nullptr,
                                          limits);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(expandedwords(r), lang.words());
}

TEST(Flatten, ChoosesTheFewestGroupsOnTheFewestEntriesWithTiesByLinesThenFlag) {
    using tabulon::hunspell::FlagGroup;
    const std::vector<FlagGroup> groups = {
        {{40}, 3, 3},     // 0
        {{10}, 1, 5},     // 1
        {{30, 5}, 1, 2},  // 2: its lowest flag 5
        {{20}, 1, 2},     // 3
        {{50}, 9, 9},     // 4
    };
    struct Case {
        size_t room;
        std::vector<size_t> chosen;
    };
    const Case cases[] = {
        {5, {}},           {9, {}},
        {4, {2}},                           // one entry, two lines, flag 5 before flag 20
        {3, {2, 3}},       {2, {1, 2, 3}},  // then the group on more lines
        {1, {0, 1, 2, 3}}, {0, {0, 1, 2, 3, 4}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tabulon::hunspell::chooseflatten(groups, c.room), c.chosen) << c.room;
}

}  // namespace
