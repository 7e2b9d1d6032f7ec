// The words that `tabulon-util expand` gives for imported files, against the words Hunspell
// 1.7 accepts from the original entries (each list checked with `hunspell -l` when written).
#include <gtest/gtest.h>

#include "importfixture.h"

using namespace tabulon;

using namespace importtest;

namespace {

struct ExpandCase {
    const char* name;
    std::string aff;
    std::string dic;
    std::set<std::string> words;  // every word Hunspell accepts from the entries
};

TEST(Expand, ImportedFilesGiveHunspellsWords) {
    const std::vector<ExpandCase> cases = {
        // Hunspell tests a prefix's condition on the suffixed form: "f" is too short for it,
        // "fable" is not.
        {"prefix_condition_longer_than_the_root",
         "SET UTF-8\nPFX F Y 1\nPFX F 0 con [^abehilmopru].\nSFX A Y 1\nSFX A 0 able .\n",
         "2\nf/FA\nfix/FA\n",
         {"f", "fable", "confable", "fix", "fixable", "confix", "confixable"}},
        {"prefix_on_a_suffix_with_a_continuation",
         "SET UTF-8\nPFX P Y 1\nPFX P 0 re .\nSFX A Y 1\nSFX A 0 s/B .\nSFX B Y 1\nSFX B 0 x .\n",
         "1\nwork/AP\n",
         {"work", "works", "worksx", "rework", "reworks", "reworksx"}},
        // A prefix is an affix too: the root that needs one is no word, the prefixed root is.
        {"needaffix_with_a_prefix",
         "SET UTF-8\nNEEDAFFIX X\nPFX P Y 1\nPFX P 0 un .\nSFX A Y 2\nSFX A 0 s .\nSFX A y ies y\n",
         "2\nfly/AXP\ntidy/AP\n",
         {"flys", "flies", "unfly", "unflys", "unflies", "tidy", "tidys", "tidies", "untidy", "untidys", "untidies"}},
        {"circumfix_prefix_alone_but_not_the_suffix",
         "SET UTF-8\nCIRCUMFIX X\nPFX G Y 1\nPFX G 0 ge/X .\nSFX T Y 2\nSFX T 0 t/X .\nSFX T 0 en .\n",
         "1\nmach/GT\n",
         {"mach", "machen", "gemacht", "gemach"}},
        // Hunspell reads a number flag as far as its digits go.
        {"number_flags_with_letters_after",
         "SET UTF-8\nFLAG num\nSFX 1 Y 1\nSFX 1 0 s/17X .\nSFX 17 Y 1\nSFX 17 0 x .\nSFX 2 Y 1\nSFX 2 0 q .\n",
         "3\nwork/1\nplay/2X\nrun/2,1Z\n",
         {"work", "works", "worksx", "play", "playq", "run", "runq", "runs", "runsx"}},
        // Fields after a tab or a field name are no part of the word or its flags.
        {"morphological_fields",
         "SET UTF-8\nSFX S Y 1\nSFX S 0 s .\n",
         "3\nLenin\t[CAT=np]\ncat/S po:noun\ndog/S\tA surname/with a slash\n",
         {"Lenin", "cat", "cats", "dog", "dogs"}},
    };
    for (const ExpandCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto r = importok(c.aff, c.dic);
        EXPECT_EQ(expandedwords(r), c.words) << r.dictionary;
    }
}

TEST(Expand, ReportNamesWhatHunspellAcceptsOtherwise) {
    const struct {
        const char* name;
        const char* aff;
        const char* dic;
        const char* text;  // the report's line
        bool reported;
    } cases[] = {
        // Hunspell keeps the blanks before a tab in the word (no text then matches it), unless a
        // field name follows the tab.
        {"blanks_before_a_tab", "SET UTF-8\n", "1\nTrotski  \t[CAT=np]\n",
         "dictionary lines with blanks after the word: 1", true},
        {"blanks_before_a_field", "SET UTF-8\n", "1\nTrotski  \tpo:name\n", "blanks after the word", false},
        {"blanks_after_flags", "SET UTF-8\nSFX S Y 1\nSFX S 0 s .\n", "1\nTrotski/S \t[CAT=np]\n",
         "blanks after the word", false},
        {"no_blanks", "SET UTF-8\n", "1\nTrotski\t[CAT=np]\n", "blanks after the word", false},
        // Without BREAK Hunspell splits at hyphens, as the checker does for a file
        // that records none; BREAK 0 turns that off, and is recorded.
        {"default_break_points", "SET UTF-8\n", "1\nTrotski\n", "default break points (-, ^-, -$), which", true},
        {"no_break_points", "SET UTF-8\nBREAK 0\n", "1\nTrotski\n", "break points: none (BREAK 0), recorded", true},
        {"break_points_carried", "SET UTF-8\nBREAK 0\n", "1\nTrotski\n", "tabulon does not", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto r = importok(c.aff, c.dic);
        EXPECT_EQ(r.report.find(c.text) != std::string::npos, c.reported) << r.report;
        EXPECT_TRUE(expandedwords(r).count("Trotski"));
    }
}

TEST(Expand, WhatTabulonCannotForbidIsReported) {
    // tabulon accepts "CIRO" with "Ciro", and "Jun" and "JUN" with "jun"; Hunspell's FORBIDDENWORD
    // entries refuse them. A forbidden word in lower case beside a capitalized one is forbidden
    // alike.
    auto r = importok("SET UTF-8\nFORBIDDENWORD !\n", "5\nCiro\nCIRO/!\njun\nJun/!\nMel\nmel/!\n");
    EXPECT_NE(r.report.find("FORBIDDENWORD: 2 forbidden words (CIRO, Jun) accepted anyway"), std::string::npos)
        << r.report;
    EXPECT_EQ(expandedwords(r), (std::set<std::string>{"Ciro", "jun", "Mel"}));
}

}  // namespace
