// munch, through the binary: which flags a root takes, capitalization, the order
// of the lines, the words it cannot make, and its operands.
#include <gtest/gtest.h>

#include <algorithm>

#include "utilrun.h"

namespace {

// un- and re-, -s, -ed and -'s, and T, whose two rules give -er and -est.
const std::string AFFIX = std::string(LETTERS) + "wordchars '\n" + "prefixes\n" + PREFIXES_UR + "suffixes\n" +
                          SUFFIXES_S + SUFFIXES_DM + "flag T:\n    > ER\n    > EST\n";

struct munchcase {
    std::string name;
    std::string list;
    std::string dictionary;
    int status;
    std::string err;
};

class MunchCases : public ::testing::TestWithParam<munchcase> {};

TEST_P(MunchCases, PrintsTheDictionary) {
    static CompiledLanguage lang(AFFIX, "x\n");
    RunResult r = lang.util({"munch", "lang.aff"}, GetParam().list);
    EXPECT_EQ(r.out, GetParam().dictionary);
    EXPECT_EQ(r.status, GetParam().status);
    EXPECT_EQ(r.err, GetParam().err);
}

const std::string LONGWORD(100, 'a');

INSTANTIATE_TEST_SUITE_P(
    Cases, MunchCases,
    ::testing::Values(munchcase{"FlagWhoseFormsAreAllThere", "walk\nwalks\nwalked\n", "walk/DS\n", 0, ""},
                      munchcase{"NoFlagWhenOneOfItsFormsIsMissing", "fast\nfaster\n", "fast\nfaster\n", 0, ""},
                      munchcase{"EveryRuleOfTheFlag", "fast\nfaster\nfastest\n", "fast/T\n", 0, ""},
                      // No rule of S fits day: [^AEIOU] Y wants no vowel before the y, [^Y] no final y.
                      munchcase{"StripStringAndConditions", "city\ncities\nday\ndays\n", "city/S\nday\ndays\n", 0, ""},
                      // undos is missing, so do cannot take both U and S, whose cross product it is.
                      munchcase{"CrossProductFormMissing", "do\ndos\nundo\n", "do/U\ndos\n", 0, ""},
                      munchcase{"CrossProductFormThere", "do\ndos\nundo\nundos\n", "do/SU\n", 0, ""},
                      munchcase{"InitialCapitalKept", "Hello\nhello\nhellos\n", "Hello\nhello/S\n", 0, ""},
                      munchcase{"InitialCapitalRootNotFolded", "Paris\nParis's\nparis\n", "Paris/M\nparis\n", 0, ""},
                      munchcase{"AllCapitals", "NASA\nNASAS\n", "NASA/S\n", 0, ""},
                      munchcase{"MixedCase", "McDonald\nMcDonald's\nunMcDonald\n", "McDonald/MU\n", 0, ""},
                      // The lines of one word (ZEBRA) stand together, as the count expects.
                      munchcase{"LinesOfOneWordTogether", "zebra\napple\nZEBRA\nZebra\n",
                                "apple\nZEBRA\nZebra\nzebra\n", 0, ""},
                      munchcase{"FlagsOfTheListIgnored", "walk/XYZ\nwalks/D\n", "walk/S\n", 0, ""},
                      munchcase{"RepeatsAndEmptyLinesCountOnce", "walk\n\nwalk\nwalks\n", "walk/S\n", 0, ""},
                      munchcase{"NoFlagWithoutForms", "sky\n", "sky\n", 0, ""},
                      // An upper case letter after the first character of a lower case word: no
                      // line prints that spelling ('Tis reads as class lower, printed 'tis).
                      munchcase{"SpellingNoLinePrints", "'Tis\nwalk\n", "walk\n", 1,
                                "tabulon-util: -: no dictionary line yields ''Tis', left out\n"},
                      munchcase{"WordTooBig", LONGWORD + "\nwalk\n", "walk\n", 1,
                                "tabulon-util: -:1: word too big for a dictionary line, left out\n"},
                      // A dictionary line would end at the NUL: b would be lost unsaid.
                      munchcase{"NulByteNamed", std::string("a\0b\nc\n", 6), "c\n", 1,
                                "tabulon-util: -:1: a NUL byte in the line, left out\n"}),
    [](const ::testing::TestParamInfo<munchcase>& info) { return info.param.name; });

TEST(Munch, ReadsTheListFromAFileOrStandardInput) {
    CompiledLanguage lang(AFFIX, "x\n");
    lang.dir().write("words.txt", "walk\nwalks\n");
    EXPECT_EQ(lang.util({"munch", "lang.aff", "words.txt"}).out, "walk/S\n");
    EXPECT_EQ(lang.util({"munch", "lang.aff", "-"}, "walk\nwalked\n").out, "walk/D\n");
}

// A flag byte from 128 on has rules, but no entry can hold it (its mask has bits
// for 0 to 127): no root takes it, and the list comes back as it is.
TEST(Munch, FlagBeyondTheEntriesMasksGivesNoRoot) {
    TempDir dir;
    dir.write("high.aff", std::string(LETTERS) + "suffixes\nflag \xe9:\n    > S\nflag S:\n    > ED\n");
    RunResult r = runutil(dir.path(), {"munch", "high.aff"}, "walk\nwalks\nwalked\n");
    EXPECT_EQ(r.out, "walk/S\nwalks\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
}

// A list of tens of thousands of words is looked at in runs of a few thousand,
// on several threads at once: each root keeps its own flags, and the lines come
// in the order of their words, as from a short list.
TEST(Munch, LongListGivesEachRootItsOwnFlags) {
    CompiledLanguage lang(AFFIX, "x\n");
    std::string list;
    std::vector<std::pair<std::string, std::string>> expected;  // the key in capitals, the line
    for (int i = 0; i < 30000; i++) {
        // k, then i in letters, then k: no root is another's form.
        std::string root = "k";
        for (int n = i; n > 0; n /= 20)
            root += static_cast<char>('a' + n % 20);
        root += "k";
        bool flagged = i % 3 == 0;
        list += root + "\n" + (flagged ? root + "s\n" : "");
        std::string upper = root;
        for (char& c : upper)
            c = static_cast<char>(c - 'a' + 'A');
        expected.push_back({upper, flagged ? root + "/S" : root});
    }
    std::sort(expected.begin(), expected.end());
    std::string dictionary;
    for (const auto& [upper, line] : expected)
        dictionary += line + "\n";
    RunResult r = lang.util({"munch", "lang.aff"}, list);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_TRUE(r.out == dictionary) << "first lines: " << r.out.substr(0, 200);
}

struct troublecase {
    std::vector<std::string> args;
    const char* err;
};

class MunchTrouble : public ::testing::TestWithParam<troublecase> {};

TEST_P(MunchTrouble, EndsWithStatus2) {
    static CompiledLanguage lang(AFFIX, "x\n");
    RunResult r = lang.util(GetParam().args, "walk\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, GetParam().err);
}

INSTANTIATE_TEST_SUITE_P(
    Operands, MunchTrouble,
    ::testing::Values(
        troublecase{{"munch"}, "tabulon-util: munch: an affix file is needed\nTry 'tabulon-util munch --help'.\n"},
        troublecase{{"munch", "lang.aff", "a", "b"},
                    "tabulon-util: munch: too many operands\nTry 'tabulon-util munch --help'.\n"},
        troublecase{{"munch", "missing.aff"}, "tabulon-util: missing.aff: No such file or directory\n"},
        troublecase{{"munch", "lang.aff", "missing.txt"}, "tabulon-util: missing.txt: No such file or directory\n"}));

}  // namespace
