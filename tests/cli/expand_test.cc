// expand, through the binary: the forms of each line in order and in the root's
// capitalization, from an affix file and dictionary or from a compiled file.
#include <gtest/gtest.h>

#include <algorithm>

#include "utilrun.h"

namespace {

const std::string AFFIX = std::string(LETTERS) + "wordchars '\nstringchar \"é\" \"É\"\nprefixes\n" + PREFIXES_UR +
                          "suffixes\n" + SUFFIXES_S + SUFFIXES_DM;

struct linecase {
    const char* line;
    std::vector<std::string> forms;
};

class ExpandLines : public ::testing::TestWithParam<linecase> {};

TEST_P(ExpandLines, PrintsTheFormsInOrderAndInTheRootsCapitalization) {
    static CompiledLanguage lang(AFFIX, "x\n");
    RunResult r = lang.util({"expand", "lang.aff"}, std::string(GetParam().line) + "\n");
    EXPECT_EQ(lines(r.out), GetParam().forms);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ExpandLines,
    ::testing::Values(linecase{"city", {"city"}},
                      // Flags in ascending order (D, M, R, S, U), a flag's prefixes before its
                      // suffixes, then the cross products; rules whose conditions fail give nothing.
                      linecase{"city/SUMDR",
                               {"city", "cityed", "city's", "recity", "cities", "uncity", "uncityed", "uncities"}},
                      linecase{"bake/DS", {"bake", "baked", "bakes"}},
                      linecase{"Paris/MU", {"Paris", "Paris's", "Unparis"}},
                      linecase{"NASA/SU", {"NASA", "NASAS", "UNNASA", "UNNASAS"}},
                      linecase{"McDonald/MU", {"McDonald", "McDonald's", "unMcDonald"}},
                      linecase{"café/S", {"café", "cafés"}}, linecase{"CAFÉ/S", {"CAFÉ", "CAFÉS"}},
                      // No repeats within a line: both rules of S give the same form here.
                      linecase{"walk/SS", {"walk", "walks"}}, linecase{"", {}}));

// A root whose flags derive far more forms than a line usually gives, each form
// made by two flags and twice within each: every form is printed once, in order.
TEST(Expand, PrintsEachFormOnceWhenAFlagDerivesHundreds) {
    std::string rules;
    std::vector<std::string> forms = {"ab"};
    for (char x : std::string("abcd")) {
        for (char y = 'a'; y <= 'z'; y++) {
            rules += std::string("  . > ") + x + y + "\n";
            forms.push_back(std::string("ab") + x + y);
        }
    }
    std::string affix = std::string(LETTERS) + "suffixes\nflag S:\n" + rules + rules + "flag T:\n" + rules;
    CompiledLanguage lang(affix, "x\n");
    // T alone has each form once: the root and its 104 forms, in table order.
    std::vector<std::string> once = lines(lang.util({"expand", "lang.aff"}, "ab/T\n").out);
    std::vector<std::string> sorted = once;
    std::sort(sorted.begin(), sorted.end());
    std::sort(forms.begin(), forms.end());
    EXPECT_EQ(sorted, forms);
    for (const char* line : {"ab/S\n", "ab/TS\n"}) {
        RunResult r = lang.util({"expand", "lang.aff"}, line);
        EXPECT_EQ(lines(r.out), once) << line;
        EXPECT_EQ(r.err, "");
    }
}

TEST(Expand, DerivationNamesTheRootAndRules) {
    CompiledLanguage lang(AFFIX, "x\n");
    RunResult r = lang.util({"expand", "--derivation", "lang.aff"}, "city/SU\n");
    EXPECT_EQ(r.out,
              "city\troot city\n"
              "cities\troot city, suffix S (-Y,IES)\n"
              "uncity\troot city, prefix U (UN)\n"
              "uncities\troot city, prefix U (UN), suffix S (-Y,IES)\n");
}

TEST(Expand, ReadsTheDictionaryFileOrStandardInput) {
    CompiledLanguage lang(AFFIX, "walk/D\nbake/S\n");
    EXPECT_EQ(lang.util({"expand", "lang.aff", "lang.dict"}).out, "walk\nwalked\nbake\nbakes\n");
    EXPECT_EQ(lang.util({"expand", "lang.aff", "-"}, "walk/D\n").out, "walk\nwalked\n");
}

TEST(Expand, ExpandsEveryGroupOfAHashFileHeadsIncluded) {
    CompiledLanguage lang(AFFIX, "hello/S\nHello/D\nwalk/D\n");
    std::vector<std::string> got = lines(lang.util({"expand", "lang.hash"}).out);
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, (std::vector<std::string>{"HELLO", "HELLOED", "HELLOS", "Hello", "Helloed", "hello", "hellos",
                                             "walk", "walked"}));
}

TEST(Expand, TellsAHashFileByItsFirstBytes) {
    CompiledLanguage lang(AFFIX, "walk/D\n");
    lang.dir().write("renamed.aff", readfile(lang.hashfile()));
    EXPECT_EQ(lang.util({"expand", "renamed.aff"}).out, "walk\nwalked\n");
    RunResult both = lang.util({"expand", "lang.hash", "lang.dict"});
    EXPECT_EQ(both.status, 2);
    EXPECT_EQ(both.err, "tabulon-util: expand: a hash file takes no dictionary\nTry 'tabulon-util expand --help'.\n");
}

TEST(Expand, ReportsFilesItCannotRead) {
    CompiledLanguage lang(AFFIX, "walk/D\n");
    RunResult noaffix = lang.util({"expand", "none.aff"});
    EXPECT_EQ(noaffix.status, 2);
    EXPECT_EQ(noaffix.err, "tabulon-util: none.aff: No such file or directory\n");
    RunResult nodict = lang.util({"expand", "lang.aff", "none.dict"});
    EXPECT_EQ(nodict.status, 2);
    EXPECT_EQ(nodict.err, "tabulon-util: none.dict: No such file or directory\n");
    lang.dir().write("bad.aff", "wordchars [a-z]\n");
    RunResult bad = lang.util({"expand", "bad.aff"});
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(
        bad.err,
        "bad.aff line 2: syntax error\ntabulon-util: bad.aff: the affix file has errors that stop its compiler\n");
}

}  // namespace
