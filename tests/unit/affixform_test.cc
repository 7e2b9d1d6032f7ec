// One application of an affix rule: where its conditions are tested, when a root
// is left, and the form, spelled in the root's class.
#include "lang/affixform.h"

#include <string>
#include <vector>

#include "fixture.h"

using namespace tabulon;

namespace {

using Word = std::vector<ichar>;

Word codes(const std::string& s) {
    return Word(s.begin(), s.end());
}

class AffixFormTest : public LettersTest {
protected:
    TableCases cases{lang};
};

}  // namespace

TEST_F(AffixFormTest, ConditionsAreTestedAtTheRulesEndOfTheWord) {
    // Each condition allows one letter, the i-th the i-th of `cond`.
    struct Row {
        const char* word;
        const char* cond;
        bool prefix;
        bool holds;
    } rows[] = {
        {"BABY", "BY", false, true},  {"BABY", "BY", true, false}, {"BABY", "BA", true, true},
        {"BABY", "AB", false, false}, {"BABY", "Y", false, true},  {"BABY", "B", true, true},
        {"BABY", "B", false, false},  {"BY", "BY", false, true},   {"Y", "BY", false, false},
        {"BY", "BBY", true, false},   {"BABY", "", false, true},   {"", "", true, true},
    };
    for (const Row& r : rows) {
        std::string cond = r.cond;
        Word w = codes(r.word);
        auto test = [&](std::size_t i, ichar c) { return c == static_cast<ichar>(cond[i]); };
        EXPECT_EQ(conditionshold(r.prefix, w.data(), w.size(), cond.size(), test), r.holds)
            << r.word << " " << r.cond << (r.prefix ? " prefix" : " suffix");
    }
}

TEST_F(AffixFormTest, ARuleLeavesSomethingOfTheRoot) {
    EXPECT_TRUE(leavesroot(3, 2));
    EXPECT_FALSE(leavesroot(2, 2));
    EXPECT_TRUE(leavesroot(5, 2, 2));
    EXPECT_FALSE(leavesroot(4, 2, 2));
}

TEST_F(AffixFormTest, TheFormTakesTheRootsClass) {
    struct Row {
        const char* root;  // as its class spells it (its own letters when mixed)
        CapClass cls;
        const char* prefix;  // add string, in capitals
        std::size_t pstrip;
        const char* suffix;
        std::size_t sstrip;
        const char* form;
    } rows[] = {
        {"baby", CAP_ANY, "", 0, "IES", 1, "babies"},
        {"Baby", CAP_INITIAL, "", 0, "IES", 1, "Babies"},
        {"BABY", CAP_ALL, "", 0, "IES", 1, "BABIES"},
        {"McBaby", CAP_MIXED, "", 0, "IES", 1, "McBabies"},
        {"do", CAP_ANY, "UN", 0, "", 0, "undo"},
        // The prefix takes the capital; the root's own capital goes to lower case.
        {"Do", CAP_INITIAL, "UN", 0, "", 0, "Undo"},
        {"DO", CAP_ALL, "UN", 0, "", 0, "UNDO"},
        {"iPod", CAP_MIXED, "RE", 0, "S", 0, "reiPods"},
        // Both strip strings off, both add strings on.
        {"Relate", CAP_INITIAL, "CORRE", 2, "ION", 1, "Correlation"},
        // A root in another capitalization than its class still takes the class.
        {"BaBy", CAP_ANY, "", 0, "", 0, "baby"},
        {"", CAP_INITIAL, "", 0, "", 0, ""},
    };
    for (const Row& r : rows) {
        Word root = codes(r.root), padd = codes(r.prefix), sadd = codes(r.suffix);
        Word form = {'x'};  // what the output held goes
        affixform<ichar>(cases, r.cls, root, padd, r.pstrip, sadd, r.sstrip, form);
        EXPECT_EQ(std::string(form.begin(), form.end()), r.form) << r.root << " " << int{r.cls};
    }
}
