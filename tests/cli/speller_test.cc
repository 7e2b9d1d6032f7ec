// The open dictionary that the library and check, suggest and pipe share: the
// encoding it reads a file's words in, and words converted into it and back.
#include "spell/speller.h"

#include <gtest/gtest.h>

#include "utilrun.h"

using namespace tabulon;

namespace {

const char LETTERS[] =
    "wordchars [a-z] [A-Z]\nwordchars \xbf \xaf\nwordchars \xf3 \xd3\nwordchars \xb3 \xa3\nwordchars \xe6 \xc6\n"
    "suffixes\nflag *S:\n    > S\n";
const char WORDS[] = "za\xbf\xf3\xb3\xe6/S\nma\n";
const char UTF8LETTERS[] = "wordchars [a-z] [A-Z]\nstringchar \"\xc3\xa9\" \"\xc3\x89\"\nsuffixes\nflag *S:\n    > S\n";

struct EncodingCase {
    std::string affix;
    const char* unrecorded;  // what open() is given
    const char* encoding;    // what the speller reads words in
    bool recorded;
    const char* guessed;  // the library's reading of a file that records none
};

class SpellerEncoding : public ::testing::TestWithParam<EncodingCase> {};

TEST_P(SpellerEncoding, TheRecordedOneWinsElseTheOneGiven) {
    const EncodingCase& c = GetParam();
    CompiledLanguage lang(c.affix, c.affix == UTF8LETTERS ? "caf\xc3\xa9/S\n" : WORDS);
    HashFile f;
    std::string err;
    ASSERT_TRUE(f.load(lang.hashfile(), &err)) << err;
    Speller s(f);
    ASSERT_TRUE(s.open(c.unrecorded, &err)) << err;
    EXPECT_EQ(s.encoding(), c.encoding);
    EXPECT_EQ(s.recorded(), c.recorded);
    EXPECT_EQ(guessedencoding(f.lang()), c.guessed);
}

INSTANTIATE_TEST_SUITE_P(Files, SpellerEncoding,
                         ::testing::Values(EncodingCase{std::string("defstringtype \"ISO-8859-2\" \".txt\"\n") +
                                                            LETTERS,
                                                        "ISO-8859-1", "ISO-8859-2", true, "ISO-8859-1"},
                                           EncodingCase{std::string("defstringtype \"utf8\" \".txt\"\n") + UTF8LETTERS,
                                                        "ISO-8859-1", "UTF-8", true, "UTF-8"},
                                           // A string type 0 that names no encoding records none.
                                           EncodingCase{std::string("defstringtype \"list\" \".txt\"\n") + LETTERS, "",
                                                        "", false, "ISO-8859-1"},
                                           EncodingCase{LETTERS, "KOI8-R", "KOI8-R", false, "ISO-8859-1"},
                                           EncodingCase{UTF8LETTERS, "", "", false, "UTF-8"}));

TEST(Speller, RefusesAnEncodingThatIsNoCodePage) {
    CompiledLanguage lang(LETTERS, WORDS);
    HashFile f;
    std::string err;
    ASSERT_TRUE(f.load(lang.hashfile(), &err)) << err;
    Speller s(f);
    EXPECT_FALSE(s.open("UTF-16", &err));
    EXPECT_NE(err.find("UTF-16"), std::string::npos) << err;
}

// Words in UTF-8 into the code page and back; a character the code page lacks is
// reported, never a fragment of the word checked.
TEST(Speller, ChecksAndSuggestsInUtf8ThroughTheCodePage) {
    CompiledLanguage lang(std::string("defstringtype \"ISO-8859-2\" \".txt\"\n") + LETTERS, WORDS);
    HashFile f;
    std::string err;
    ASSERT_TRUE(f.load(lang.hashfile(), &err)) << err;
    Speller s(f);
    ASSERT_TRUE(s.open("", &err)) << err;
    struct Case {
        const char* word;
        int type;
        bool spelled, accepted;
    };
    const std::vector<Case> cases = {
        {"zażółć", CANONICAL, true, true},  {"ZAŻÓŁĆS", CANONICAL, true, true}, {"zażółćñ", CANONICAL, false, false},
        {"zażółč", CANONICAL, true, false}, {"", CANONICAL, true, false},
    };
    for (const Case& c : cases) {
        bool spelled = !c.spelled;
        EXPECT_EQ(s.check(c.word, c.type, &spelled).accepted, c.accepted) << c.word;
        EXPECT_EQ(spelled, c.spelled) << c.word;
    }
    EXPECT_EQ(s.suggest("zażółcs", 5), (std::vector<std::string>{"zażółćs", "zażółć"}));
    SuggestNote note = SuggestNote::none;
    EXPECT_TRUE(s.suggest("", 5, CANONICAL, &note).empty());
    EXPECT_EQ(note, SuggestNote::empty);
    EXPECT_TRUE(s.suggest("zażółćñ", 5).empty());
    EXPECT_EQ(s.coding().readable("za\xbf\xf3\xb3\xe6"), "zażółć");
}

}  // namespace
