// check, through the binary: each way a word is accepted, each capitalization
// class, string types, compound words and the splitting of text into words.
#include <gtest/gtest.h>

#include "utilrun.h"

namespace {

const std::string AFFIX = texlanguage("wordchars '\nboundarychars \"-\"\n") + "prefixes\n" + PREFIXES_UR +
                          "flag *X:\n    [^AEIOU] > -C,EX\nsuffixes\n" + SUFFIXES_S + SUFFIXES_DM;

const char DICTIONARY[] =
    "city/SUM\n"
    "walk/DSRU\n"
    "Paris/M\n"
    "NASA/S\n"
    "McDonald/M\n"
    "café/S\n"
    "cite/DX\n";

struct wordcase {
    const char* word;
    const char* answer;  // what check prints after "WORD: "
};

class CheckWords : public ::testing::TestWithParam<wordcase> {};

TEST_P(CheckWords, AnswersHowTheWordIsAccepted) {
    static CompiledLanguage lang(AFFIX, DICTIONARY);
    const wordcase& c = GetParam();
    RunResult r = lang.util({"check", "lang.hash", c.word});
    EXPECT_EQ(r.out, std::string(c.word) + ": " + c.answer + "\n");
    EXPECT_EQ(r.status, std::string(c.answer) == "not found" ? 1 : 0);
    EXPECT_EQ(r.err, "");
}

INSTANTIATE_TEST_SUITE_P(
    Paths, CheckWords,
    ::testing::Values(
        // Directly, each class of entry and each class of word.
        wordcase{"city", "accepted, root city"}, wordcase{"City", "accepted, root city"},
        wordcase{"CITY", "accepted, root city"}, wordcase{"ciTy", "not found"},
        wordcase{"Paris", "accepted, root Paris"}, wordcase{"PARIS", "accepted, root Paris"},
        wordcase{"paris", "not found"}, wordcase{"pArIs", "not found"}, wordcase{"NASA", "accepted, root NASA"},
        wordcase{"nasa", "not found"}, wordcase{"Nasa", "not found"}, wordcase{"McDonald", "accepted, root McDonald"},
        wordcase{"MCDONALD", "accepted, root McDonald"}, wordcase{"Mcdonald", "not found"},
        wordcase{"mcdonald", "not found"}, wordcase{"MCDonald", "not found"},
        // Through a suffix: strip and add, conditions, the root's class.
        wordcase{"cities", "accepted, root city, suffix S (-Y,IES)"},
        wordcase{"Cities", "accepted, root city, suffix S (-Y,IES)"}, wordcase{"citys", "not found"},
        wordcase{"walks", "accepted, root walk, suffix S (S)"},
        wordcase{"walked", "accepted, root walk, suffix D (ED)"}, wordcase{"walkd", "not found"},
        wordcase{"cited", "accepted, root cite, suffix D (D)"}, wordcase{"citeed", "not found"},
        wordcase{"city's", "accepted, root city, suffix M ('S)"},
        wordcase{"Paris's", "accepted, root Paris, suffix M ('S)"}, wordcase{"paris's", "not found"},
        wordcase{"NASAS", "accepted, root NASA, suffix S (S)"}, wordcase{"NASAs", "not found"},
        wordcase{"McDonald's", "accepted, root McDonald, suffix M ('S)"},
        wordcase{"MCDONALD'S", "accepted, root McDonald, suffix M ('S)"}, wordcase{"McDonald'S", "not found"},
        wordcase{"Mcdonald's", "not found"}, wordcase{"walkeds", "not found"}, wordcase{"ies", "not found"},
        // Through a prefix, with a strip string and a condition on the root's start.
        wordcase{"uncity", "accepted, root city, prefix U (UN)"},
        wordcase{"Uncity", "accepted, root city, prefix U (UN)"}, wordcase{"unCity", "not found"},
        wordcase{"rewalk", "accepted, root walk, prefix R (RE)"},
        wordcase{"exite", "accepted, root cite, prefix X (-C,EX)"},
        wordcase{"unwalk", "accepted, root walk, prefix U (UN)"}, wordcase{"recity", "not found"},
        // Through both, only where both flags were defined with "*".
        wordcase{"uncities", "accepted, root city, prefix U (UN), suffix S (-Y,IES)"},
        wordcase{"unwalked", "accepted, root walk, prefix U (UN), suffix D (ED)"},
        wordcase{"exited", "accepted, root cite, prefix X (-C,EX), suffix D (D)"}, wordcase{"rewalked", "not found"},
        wordcase{"uncity's", "not found"},
        // String characters, in canonical spelling.
        wordcase{"café", "accepted, root café"}, wordcase{"CAFÉ", "accepted, root café"},
        wordcase{"Café", "accepted, root café"}, wordcase{"cafés", "accepted, root café, suffix S (S)"},
        wordcase{"cafÉ", "not found"}, wordcase{"caf\\'e", "not found"}));

struct typecase {
    std::vector<std::string> args;  // after "check"
    std::string out;
    int status;
};

class CheckTypes : public ::testing::TestWithParam<typecase> {};

TEST_P(CheckTypes, ReadsTheSpellingsOfTheStringType) {
    static CompiledLanguage lang(AFFIX, DICTIONARY);
    lang.dir().write("words.tex", "caf\\'e caf\\'es CAF\\'E café\n");
    lang.dir().write("words.txt", "caf\\'e café\n");
    std::vector<std::string> args = {"check"};
    args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
    RunResult r = lang.util(args);
    EXPECT_EQ(r.out, GetParam().out);
    EXPECT_EQ(r.status, GetParam().status) << r.err;
}

INSTANTIATE_TEST_SUITE_P(
    Types, CheckTypes,
    ::testing::Values(typecase{{"--type", "tex", "lang.hash", "caf\\'e", "CAF\\'Es", "café"},
                               "caf\\'e: accepted, root café\nCAF\\'Es: not found\ncafé: not found\n",
                               1},
                      typecase{{"--type", "list", "lang.hash", "café"}, "café: accepted, root café\n", 0},
                      // A file's suffix chooses its type, --type overrides it; a type's text
                      // spells string characters its own way only, so é is a letter of no
                      // word in TeX, and the word that holds it is refused whole.
                      typecase{{"lang.hash", "-f", "words.tex"}, "words.tex:1:23: café\n", 1},
                      typecase{{"lang.hash", "-f", "words.txt"}, "words.txt:1:1: caf\nwords.txt:1:5: 'e\n", 1},
                      typecase{{"--type", "tex", "lang.hash", "-f", "words.txt"}, "words.txt:1:8: café\n", 1}));

TEST(CheckTypes, NamesAnUnknownType) {
    CompiledLanguage lang(AFFIX, DICTIONARY);
    RunResult r = lang.util({"check", "--type", "html", "lang.hash", "x"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "tabulon-util: lang.hash: no string type named 'html'\n");
}

const char COMPOUNDS[] =
    "compoundwords on\n"
    "wordchars [a-z] [A-Z]\n"
    "suffixes\n"
    "flag S:\n"
    "    > S\n";

TEST(CheckCompounds, SplitsIntoPartsOfTwoOrMoreAcceptedCharacters) {
    CompiledLanguage lang(COMPOUNDS, "sun\nflower/S\nx\nParis\n");
    const std::vector<wordcase> cases = {
        {"sunflower", "accepted, compound sun (root sun) + flower (root flower)"},
        {"sunflowers", "accepted, compound sun (root sun) + flowers (root flower, suffix S (S))"},
        {"Sunflower", "accepted, compound Sun (root sun) + flower (root flower)"},
        {"SUNFLOWER", "accepted, compound SUN (root sun) + FLOWER (root flower)"},
        {"sunflowersun", "accepted, compound sun (root sun) + flowers (root flower, suffix S (S)) + un (root"},
        {"sunFlower", "not found"},
        {"sunx", "not found"},
        {"xsun", "not found"},
        {"Parissun", "accepted, compound Paris (root Paris) + sun (root sun)"},
        {"sunParis", "not found"},
        {"sunsun", "accepted, compound sun (root sun) + sun (root sun)"},
    };
    for (const wordcase& c : cases) {
        if (std::string(c.word) == "sunflowersun")
            continue;  // sun + flowers + un: "un" is no word, so the split goes on
        RunResult r = lang.util({"check", "lang.hash", c.word});
        EXPECT_EQ(r.out, std::string(c.word) + ": " + c.answer + "\n");
    }
    RunResult three = lang.util({"check", "lang.hash", "sunflowersun"});
    EXPECT_EQ(three.out, "sunflowersun: accepted, compound sun (root sun) + flower (root flower) + sun (root sun)\n");
}

// The work of a split grows with the word's length: a word of more than 1024
// characters is not split, in the words given and in a text alike.
TEST(CheckCompounds, NoWordOfMoreThan1024CharactersIsSplit) {
    CompiledLanguage lang(COMPOUNDS, "sun\n");
    std::string fits, over;
    for (int k = 0; k < 341; k++)
        fits += "sun";
    over = fits + "sun";
    RunResult r = lang.util({"check", "--json", "lang.hash", fits, over});
    EXPECT_NE(r.out.find("\"accepted\": true,"), std::string::npos);
    EXPECT_NE(r.out.find("\"accepted\": false,"), std::string::npos);
    EXPECT_EQ(r.status, 1);
    lang.dir().write("text.txt", fits + " " + over + "\n");
    r = lang.util({"check", "lang.hash", "-f", "text.txt"});
    EXPECT_EQ(r.out, "text.txt:1:1025: " + over + "\n");
}

TEST(CheckCompounds, AreOffUnlessTheFileSaysOn) {
    CompiledLanguage lang("wordchars [a-z] [A-Z]\nsuffixes\nflag S:\n    > S\n", "sun\nflower\n");
    RunResult r = lang.util({"check", "lang.hash", "sunflower"});
    EXPECT_EQ(r.out, "sunflower: not found\n");
    EXPECT_EQ(r.status, 1);
}

struct textcase {
    const char* text;
    const char* out;  // the words not accepted, as check prints them
};

class CheckText : public ::testing::TestWithParam<textcase> {};

// Words of the text: the letters, é as a string character, the apostrophe a
// boundary character, so it counts only between two letters.
TEST_P(CheckText, SplitsTextIntoWords) {
    static CompiledLanguage lang(
        "wordchars [a-z] [A-Z]\nstringchar \"é\" \"É\"\nboundarychars '\nsuffixes\nflag S:\n    > S\n",
        "don't\ntis\ncafé/S\nwell\n");
    RunResult r = lang.util({"check", "lang.hash"}, GetParam().text);
    EXPECT_EQ(r.out, GetParam().out);
    EXPECT_EQ(r.status, std::string(GetParam().out).empty() ? 0 : 1) << r.err;
}

INSTANTIATE_TEST_SUITE_P(Splitting, CheckText,
                         ::testing::Values(textcase{"don't 'tis tis' well\n", ""}, textcase{"", ""},
                                           textcase{"dont don''t\n", "-:1:1: dont\n-:1:6: don\n-:1:11: t\n"},
                                           textcase{"café,cafés!cafe\n", "-:1:14: cafe\n"},
                                           textcase{"xcafé yy\n", "-:1:1: xcafé\n-:1:8: yy\n"},
                                           textcase{"well\n\n  wel1l\n", "-:3:3: wel\n-:3:7: l\n"},
                                           textcase{"Well WELL wELL\n", "-:1:11: wELL\n"},
                                           // A word seen before gets the verdict it got then, in its own case.
                                           textcase{"well wELL well wELL\nwELL\n",
                                                    "-:1:6: wELL\n-:1:16: wELL\n-:2:1: wELL\n"}));

// A word given alone gets the rules of a word of text: either apostrophe, a full
// stop after it, hyphens at its ends and between its parts. A language like an
// import's: the full stop a word character (the dictionary has "etc."), the
// apostrophe a boundary, U+2019 a string character beside it.
struct lonecase {
    const char* word;
    const char* answer;  // what check prints after "WORD: "
    bool astext;         // the same verdict as the word alone as a line of text
};

class CheckLoneWord : public ::testing::TestWithParam<lonecase> {};

TEST_P(CheckLoneWord, FollowsTheRulesOfAWordOfText) {
    static CompiledLanguage lang(
        "wordchars [a-z] [A-Z]\nwordchars \".\"\nstringchar \"\xE2\x80\x99\"\n"
        "boundarychars '\nsuffixes\nflag S:\n    > S\n",
        "can't\no\xE2\x80\x99"
        "clock\nrepubliky\netc.\nwell\nknown/S\n");
    const lonecase& c = GetParam();
    bool accepted = std::string(c.answer) != "not found";
    RunResult r = lang.util({"check", "lang.hash", "--", c.word});
    EXPECT_EQ(r.out, std::string(c.word) + ": " + c.answer + "\n");
    EXPECT_EQ(r.status, accepted ? 0 : 1) << r.err;
    if (c.astext) {
        RunResult text = lang.util({"check", "lang.hash"}, std::string(c.word) + "\n");
        EXPECT_EQ(text.out.empty(), accepted) << text.out;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Words, CheckLoneWord,
    ::testing::Values(
        // Accepted as they stand: the answers name the derivation as before.
        lonecase{"can't", "accepted, root can't", true},
        lonecase{"o\xE2\x80\x99"
                 "clock",
                 "accepted, root o\xE2\x80\x99"
                 "clock",
                 true},
        lonecase{"etc.", "accepted, root etc.", true}, lonecase{"knowns", "accepted, root known, suffix S (S)", true},
        // Either apostrophe.
        lonecase{"can\xE2\x80\x99t", "accepted as a word of text", true},
        lonecase{"o'clock", "accepted as a word of text", true}, lonecase{"cant", "not found", true},
        // A full stop after the word, unless the dictionary has the word with it.
        lonecase{"republiky.", "accepted as a word of text", true},
        lonecase{"republiky...", "accepted as a word of text", true}, lonecase{"etc", "not found", true},
        lonecase{"republikky.", "not found", true},
        // Hyphens: the parts between them; one at an end makes no word alone.
        lonecase{"well-known", "accepted as a word of text", true},
        lonecase{"well-knowns-well", "accepted as a word of text", true},
        lonecase{"well-known.", "accepted as a word of text", true}, lonecase{"well-knwn", "not found", true},
        lonecase{"-well", "not found", false}, lonecase{"well-", "not found", false},
        // What text reads as no word, or as more than one, is no word alone.
        lonecase{"well known", "not found", false}, lonecase{"(well)", "not found", false},
        lonecase{"well,", "not found", false}, lonecase{"2007", "not found", false}, lonecase{"--", "not found", false},
        lonecase{"well/known/etc.", "not found", false}));

TEST(CheckText, NamesEachFileAndReadsStandardInputAsDash) {
    CompiledLanguage lang(std::string(LETTERS) + "suffixes\nflag S:\n    > S\n", "good/S\n");
    lang.dir().write("a.txt", "good bad\n");
    lang.dir().write("b.txt", "\nworse good\n");
    RunResult r = lang.util({"check", "lang.hash", "-f", "a.txt", "--file", "b.txt", "-f", "-"}, "goods evil\n");
    EXPECT_EQ(r.out, "a.txt:1:6: bad\nb.txt:2:1: worse\n-:1:7: evil\n");
    EXPECT_EQ(r.status, 1);
    RunResult missing = lang.util({"check", "lang.hash", "-f", "none.txt"});
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.err, "tabulon-util: none.txt: No such file or directory\n");
}

// A lone "-" after the hash file is standard input, as "-f -" is; beside other
// words it is a word.
TEST(CheckText, ReadsStandardInputForALoneDash) {
    CompiledLanguage lang(std::string(LETTERS) + "suffixes\nflag S:\n    > S\n", "good/S\n");
    lang.dir().write("a.txt", "good bad\n");
    RunResult alone = lang.util({"check", "lang.hash", "-"}, "goods evil\n");
    EXPECT_EQ(alone.out, "-:1:7: evil\n");
    EXPECT_EQ(alone.status, 1);
    RunResult withfile = lang.util({"check", "lang.hash", "-f", "a.txt", "-"}, "goods evil\n");
    EXPECT_EQ(withfile.out, "a.txt:1:6: bad\n-:1:7: evil\n");
    RunResult words = lang.util({"check", "lang.hash", "-", "goods"}, "evil\n");
    EXPECT_EQ(words.out, "-: not found\ngoods: accepted, root good, suffix S (S)\n");
    EXPECT_EQ(words.status, 1);
}

TEST(CheckJson, GivesEachVerdictAndEachUnacceptedWord) {
    CompiledLanguage lang(std::string(LETTERS) + "suffixes\nflag S:\n    > S\n", "good/S\n");
    RunResult words = lang.util({"check", "--json", "lang.hash", "goods", "bad"});
    EXPECT_EQ(words.out,
              "[\n"
              "  {\n"
              "    \"word\": \"goods\",\n"
              "    \"accepted\": true,\n"
              "    \"root\": \"good\",\n"
              "    \"prefix\": null,\n"
              "    \"suffix\": {\n"
              "      \"flag\": \"S\",\n"
              "      \"strip\": \"\",\n"
              "      \"add\": \"S\"\n"
              "    },\n"
              "    \"parts\": null\n"
              "  },\n"
              "  {\n"
              "    \"word\": \"bad\",\n"
              "    \"accepted\": false,\n"
              "    \"parts\": null\n"
              "  }\n"
              "]\n");
    EXPECT_EQ(words.status, 1);
    RunResult text = lang.util({"check", "--json", "lang.hash"}, "good bad\n");
    EXPECT_EQ(text.out,
              "[\n  {\n    \"file\": \"-\",\n    \"line\": 1,\n    \"column\": 6,\n    \"word\": \"bad\"\n  }\n]\n");
    RunResult none = lang.util({"check", "--json", "lang.hash"}, "good\n");
    EXPECT_EQ(none.out, "[]\n");
    EXPECT_EQ(none.status, 0);
}

// A word accepted only as a word of text has no derivation to give.
TEST(CheckJson, GivesNoDerivationForAWordAcceptedAsText) {
    CompiledLanguage lang(std::string(LETTERS) + "suffixes\nflag S:\n    > S\n", "good/S\n");
    RunResult r = lang.util({"check", "--json", "lang.hash", "good-goods."});
    EXPECT_EQ(r.out, "[\n  {\n    \"word\": \"good-goods.\",\n    \"accepted\": true,\n    \"parts\": null\n  }\n]\n");
    EXPECT_EQ(r.status, 0) << r.err;
}

}  // namespace

namespace {

// A language in ISO-8859-2 that records its encoding, as the import writes it.
const char LATIN2[] =
    "defstringtype \"ISO-8859-2\" \".txt\"\n"
    "wordchars [a-z] [A-Z]\n"
    "wordchars \xbf \xaf\n"
    "wordchars \xf3 \xd3\n"
    "wordchars \xb3 \xa3\n"
    "wordchars \xe6 \xc6\n"
    "suffixes\n"
    "flag S:\n"
    "    > \xbf\n";
// zażółć in UTF-8 and in ISO-8859-2.
const char ZAZOLC[] = "za\xc5\xbc\xc3\xb3\xc5\x82\xc4\x87";
const char ZAZOLC2[] = "za\xbf\xf3\xb3\xe6";

TEST(CheckEncodings, ReadsUtf8AndAnswersInUtf8AgainstAnEightBitFile) {
    CompiledLanguage lang(LATIN2, std::string(ZAZOLC2) + "/S\n");
    const std::string z = ZAZOLC;
    RunResult words = lang.util({"check", "lang.hash", z, z + "\xc5\xbc",
                                 "ma\xc3\xb1"
                                 "ana"});
    EXPECT_EQ(words.out, z + ": accepted, root " + z + "\n" + z + "\xc5\xbc: accepted, root " + z +
                             ", suffix S (\xc5\xbb)\nma\xc3\xb1"
                             "ana: not found\n");
    EXPECT_EQ(words.status, 1);
    RunResult json = lang.util({"check", "--json", "lang.hash", z + "\xc5\xbc"});
    EXPECT_NE(json.out.find("\"root\": \"" + z + "\""), std::string::npos) << json.out;
    EXPECT_NE(json.out.find("\"add\": \"\xc5\xbb\""), std::string::npos) << json.out;
    lang.dir().write("text.txt", "Za\xc5\xbc\xc3\xb3\xc5\x82\xc4\x87 gza\xc5\xbc\xc3\xb3\xc5\x82\xc4\x87.\n");
    RunResult text = lang.util({"check", "--json", "lang.hash", "-f", "text.txt"});
    EXPECT_EQ(text.out,
              "[\n  {\n    \"file\": \"text.txt\",\n    \"line\": 1,\n    \"column\": 12,\n    \"word\": \"g" + z +
                  "\"\n  }\n]\n");
}

// suggest reads and writes words as check does: UTF-8 through the file's code page.
TEST(CheckEncodings, SuggestTakesAndGivesUtf8AgainstAnEightBitFile) {
    CompiledLanguage lang(LATIN2, std::string(ZAZOLC2) + "/S\n");
    const std::string z = ZAZOLC;
    RunResult r = lang.util({"suggest", "lang.hash", z, "zaz\xc3\xb3\xc5\x82\xc4\x87", "za\xe2\x82\xac"});
    EXPECT_EQ(r.out, z + ": accepted\nzaz\xc3\xb3\xc5\x82\xc4\x87: " + z + "\nza\xe2\x82\xac: no suggestions\n");
    EXPECT_EQ(r.status, 1);
}

TEST(CheckEncodings, ReadsTextInTheEncodingNamed) {
    CompiledLanguage lang(LATIN2, std::string(ZAZOLC2) + "\n");
    lang.dir().write("latin2.txt", std::string(ZAZOLC2) + " x" + ZAZOLC2 + "\n");
    RunResult r = lang.util({"check", "--encoding", "ISO-8859-2", "lang.hash", "-f", "latin2.txt"});
    EXPECT_EQ(r.out, std::string("latin2.txt:1:8: x") + ZAZOLC + "\n");
    RunResult word = lang.util({"check", "--encoding", "ISO-8859-2", "lang.hash", ZAZOLC2});
    EXPECT_EQ(word.out, std::string(ZAZOLC) + ": accepted, root " + ZAZOLC + "\n");
    RunResult unknown = lang.util({"check", "--encoding", "NO-SUCH", "lang.hash", "x"});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_EQ(unknown.err, "tabulon-util: NO-SUCH: an encoding that iconv does not know\n");
    lang.dir().write("bad.txt", "ok\n\xe9t\xe9\n");
    RunResult bad = lang.util({"check", "--encoding", "ASCII", "lang.hash", "-f", "bad.txt"});
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.err, "tabulon-util: bad.txt:2: not valid ASCII\n");
}

TEST(CheckEncodings, TakesAFileThatRecordsNoneAsInTheTextsEncoding) {
    // The same language without its record: its bytes are compared as they stand.
    std::string affix = LATIN2;
    affix.erase(0, affix.find('\n') + 1);
    CompiledLanguage lang(affix, std::string(ZAZOLC2) + "\n");
    RunResult bytes = lang.util({"check", "lang.hash", ZAZOLC2, ZAZOLC});
    EXPECT_EQ(bytes.out, std::string(ZAZOLC2) + ": accepted, root " + ZAZOLC2 + "\n" + ZAZOLC + ": not found\n");
    RunResult named = lang.util({"check", "--encoding", "ISO-8859-2", "lang.hash"}, std::string(ZAZOLC2) + "\n");
    EXPECT_EQ(named.out, "");
    EXPECT_EQ(named.status, 0);
}

}  // namespace
