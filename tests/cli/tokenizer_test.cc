// The words of running text and their verdicts, in the library: each row a line of
// text and the words of it that are refused, as they are reported.
#include "spell/tokenizer.h"

#include <gtest/gtest.h>

#include "format/hashreader.h"
#include "utilrun.h"

using namespace tabulon;

namespace {

// A language like an import's: digits and the full stop are word characters (the
// dictionary holds abbreviations and ordinals), the apostrophe a boundary.
const char AFFIX[] =
    "wordchars [a-z] [A-Z]\n"
    "wordchars [0-9]\n"
    "wordchars \".\"\n"
    "wordchars \"-\"\n"
    "stringchar \"é\" \"É\"\n"
    "boundarychars '\n"
    "suffixes\n"
    "flag S:\n"
    "    > S\n";
const char DICTIONARY[] =
    "republika\nrepubliky\netc.\nwell\nknown\nand\nor\nsee\nan\nlong\nshort\ncan't\nit\ncafé/S\n"
    "1st\n2nd\n3rd\n4th\n1th\ne-mail\n";

// The same with U+2019 as a word character beside ', as en_US's import has it.
const char CURLYAFFIX[] =
    "wordchars [a-z] [A-Z]\n"
    "boundarychars '\n"
    "stringchar \"\xE2\x80\x99\"\n"
    "suffixes\n"
    "flag S:\n"
    "    > S\n";
const char CURLYDICTIONARY[] =
    "can't\no\xE2\x80\x99"
    "clock\nrock\xE2\x80\x99n\n";

// An 8-bit language in ISO-8859-2, which records its encoding as string type 0.
const char LATIN2AFFIX[] =
    "defstringtype \"ISO-8859-2\" \".txt\"\n"
    "wordchars [a-z] [A-Z]\n"
    "wordchars \xbf \xaf\n"
    "wordchars \xf3 \xd3\n"
    "wordchars \xb3 \xa3\n"
    "wordchars \xe6 \xc6\n"
    "suffixes\n"
    "flag S:\n"
    "    > S\n";
const char LATIN2DICTIONARY[] = "za\xbf\xf3\xb3\xe6\nma\n";

// A hash file loaded into the test, with its checker.
struct Loaded {
    CompiledLanguage built;
    HashFile file;
    Loaded(const std::string& affix, const std::string& dictionary) : built(affix, dictionary) {
        std::string err;
        EXPECT_TRUE(file.load(built.hashfile(), &err)) << err;
    }
};

// The refused words of `text`, each followed by "|".
std::string refused(const HashFile& f, const std::string& text, const std::string& encoding = "") {
    Checker c(f);
    TextChecker t(c);
    std::string why;
    EXPECT_TRUE(t.open(CANONICAL, encoding, &why)) << why;
    std::string out;
    t.check(text, [&](const TextSpan& w) { out += text.substr(w.offset, w.bytes) + "|"; });
    return out;
}

struct textcase {
    const char* text;
    const char* refused;
};

class Tokenizer : public ::testing::TestWithParam<textcase> {};

TEST_P(Tokenizer, RefusesTheWordsOfTheText) {
    static Loaded lang(AFFIX, DICTIONARY);
    EXPECT_EQ(refused(lang.file, GetParam().text), GetParam().refused);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Tokenizer,
    ::testing::Values(
        // A full stop after a word is no part of it, unless the dictionary has the
        // word with it; the word is reported without it.
        textcase{"republiky.", ""}, textcase{"Republika. Republiky.", ""}, textcase{"etc. etc", "etc|"},
        textcase{"republikky.", "republikky|"}, textcase{"well...", ""},
        // Numbers, with signs, separators and percent; ordinals by the dictionary's
        // endings, the last digit's or the last two digits'.
        textcase{"2007 10.25 3,5 10% -5 +3.2 1,000,000 12:30 3/4 1'000", ""},
        textcase{"1st 22nd 103rd 11th 5st 1stt", "5st|1stt|"},
        // URLs, e-mail addresses and file paths are skipped, and what is around them.
        textcase{"see https://www.gnu.org/licenses/ or a@b.org or (www.fsf.org).", ""},
        textcase{"see /usr/share/common-licenses ./a/b ~/x C:\\Windows\\x an/the x/y/z", "the|"},
        textcase{"and/or an/ord", "ord|"}, textcase{"see licenses/gpl-3.0.html", ""},
        // A host name needs no other mark than its "www.", in either case.
        textcase{"www.knwn WWW.Knwn.x \xC2\xABwww.knwn\xC2\xBB www wwwknwn www.", "www|wwwknwn|www|"},
        // The typographic apostrophe is read as the dictionary's.
        textcase{"can\xE2\x80\x99t can't cant", "cant|"}, textcase{"it's", "it's|"},
        // A hyphenated word is accepted when each part is; hyphens at its ends are
        // not part of it.
        textcase{"well-known long-known well-knwn -well well- well--known", "well-knwn|"},
        textcase{"short\xE2\x80\x90known", ""}, textcase{"an-it-well-known-or-an an-it-knwn", "an-it-knwn|"},
        // Pieces may hold hyphens of their own (e-mail in the dictionary); a long
        // chain of hyphens is judged piece by piece, not by trying every split.
        textcase{"e-mail-see see-e-mail e-mails", "e-mails|"},
        textcase{"a-a-a-a-a-a-a-a-a-a-a-a-a-a-a-a-a-a-a-a-a-a-a-a-a-a-a-a-a-a-a-a-a-a-a-a-a-a-a-a-a-a-a-a-a-an",
                 "a-a-a-a-a-a-a-a-a-a-a-a-a-a-a-a-a-a-a-a-a-a-a-a-a-a-a-a-a-a-a-a-a-a-a-a-a-a-a-a-a-a-a-a-a-an|"},
        // A word is a run of letters as a reader sees them: letters the language
        // lacks make the word refused whole, not split around them.
        textcase{"Jos\xC3\xA9 Gazta\xC3\xB1"
                 "aga W\xC3\xB6rterbuch",
                 "Jos\xC3\xA9|Gazta\xC3\xB1"
                 "aga|W\xC3\xB6rterbuch|"},
        textcase{"caf\xC3\xA9s CAF\xC3\x89 cafe\xCC\x81", "cafe\xCC\x81|"},
        textcase{"na\xC3\xAFve well", "na\xC3\xAFve|"},
        // Bytes that are not UTF-8 stand as they are, one byte a character.
        textcase{"well w\xE9ll", "w|ll|"}));

// Languages with their own break points, as an import records them.
// German's: - and . inside a word only, both word characters.
const char OWNBREAKAFFIX[] =
    "defstringtype \"UTF-8\" \".txt\" \"break:-/\" \"break:./\"\n"
    "wordchars [a-z] [A-Z]\n"
    "wordchars \"-\"\n"
    "wordchars \".\"\n"
    "stringchar \"\xC3\xBC\" \"\xC3\x9C\"\n"
    "suffixes\n"
    "flag S:\n"
    "    > S\n";
const char OWNBREAKDICTIONARY[] = "haus\nt\xC3\xBCr\narbeits-\n";
// French's: - inside, an apostrophe cut off the start or the end.
const char APOSTROPHEBREAKAFFIX[] =
    "defstringtype \"UTF-8\" \".txt\" \"break:-/\" \"break:^'/\" \"break:'$/\"\n"
    "wordchars [a-z] [A-Z]\n"
    "wordchars '\n"
    "wordchars \"-\"\n"
    "stringchar \"\xC3\xA8\" \"\xC3\x88\"\n"
    "suffixes\n"
    "flag S:\n"
    "    > S\n";
const char APOSTROPHEBREAKDICTIONARY[] = "homme\nqu\nl'homme\ngrand\nm\xC3\xA8re\n";
// BREAK 0: none at all.
const char NOBREAKAFFIX[] =
    "defstringtype \"UTF-8\" \".txt\" \"break:/\"\n"
    "wordchars [a-z] [A-Z]\n"
    "suffixes\n"
    "flag S:\n"
    "    > S\n";

struct breakcase {
    const char* affix;
    const char* dictionary;
    const char* text;
    const char* refused;
};

class BreakPoints : public ::testing::TestWithParam<breakcase> {};

TEST_P(BreakPoints, AreTheFilesOwn) {
    Loaded lang(GetParam().affix, GetParam().dictionary);
    EXPECT_EQ(refused(lang.file, GetParam().text), GetParam().refused);
}

// As hunspell -l has them with de_DE, fr_FR and a BREAK 0 file.
INSTANTIATE_TEST_SUITE_P(
    Cases, BreakPoints,
    ::testing::Values(
        breakcase{OWNBREAKAFFIX, OWNBREAKDICTIONARY, "haus-t\xC3\xBCr haus.t\xC3\xBCr arbeits- haus-arbeits-", ""},
        // No ^- and -$: a hyphen at an end stays, and the word is refused with it.
        breakcase{OWNBREAKAFFIX, OWNBREAKDICTIONARY, "-haus haus- hausx-t\xC3\xBCr haus--t\xC3\xBCr",
                  "-haus|haus-|hausx-t\xC3\xBCr|haus--t\xC3\xBCr|"},
        breakcase{APOSTROPHEBREAKAFFIX, APOSTROPHEBREAKDICTIONARY, "'homme qu' l'homme grand-m\xC3\xA8re", ""},
        // Cuts at both ends, many of them, in any order.
        breakcase{APOSTROPHEBREAKAFFIX, APOSTROPHEBREAKDICTIONARY,
                  "''homme'' '''qu' ''''''''''''''''''''''''''''''homme''''''''''''''''''''''''''''''", ""},
        breakcase{APOSTROPHEBREAKAFFIX, APOSTROPHEBREAKDICTIONARY,
                  "l'xyz l'qu grand-m\xC3\xA8rre -homme grand--m\xC3\xA8re",
                  "l'xyz|l'qu|grand-m\xC3\xA8rre|-homme|grand--m\xC3\xA8re|"},
        // A hyphen is then no part of a word, unless a word character.
        breakcase{NOBREAKAFFIX, "well\nknown\n", "well known well-known well- well-knwn", "knwn|"}));

TEST(Tokenizer, ReadsEitherApostropheWhereTheDictionaryHasBoth) {
    Loaded lang(CURLYAFFIX, CURLYDICTIONARY);
    EXPECT_EQ(refused(lang.file,
                      "can't can\xE2\x80\x99t o'clock o\xE2\x80\x99"
                      "clock rock'n"),
              "");
    EXPECT_EQ(refused(lang.file,
                      "cant o\xE2\x80\x99"
                      "clocks"),
              "cant|o\xE2\x80\x99"
              "clocks|");
}

TEST(Tokenizer, ConvertsUtf8TextIntoTheCodePageOfTheFile) {
    Loaded lang(LATIN2AFFIX, LATIN2DICTIONARY);
    ASSERT_EQ(recordedencoding(lang.file), "ISO-8859-2");
    // Every character of ISO-8859-2 in UTF-8; ñ it has not, so the word holding
    // it is refused whole; bytes that are not UTF-8 are the file's own.
    EXPECT_EQ(
        refused(lang.file, "za\xc5\xbc\xc3\xb3\xc5\x82\xc4\x87 ZA\xc5\xbb\xc3\x93\xc5\x81\xc4\x86 za\xbf\xf3\xb3\xe6",
                "ISO-8859-2"),
        "");
    EXPECT_EQ(refused(lang.file,
                      "ma\xc3\xb1"
                      "ana ma za\xc5\xbc\xc3\xb3\xc5\x82\xc4\x87x",
                      "ISO-8859-2"),
              "ma\xc3\xb1"
              "ana|za\xc5\xbc\xc3\xb3\xc5\x82\xc4\x87x|");
    // Read as UTF-8 bytes as they stand, UTF-8 text is no word of the file.
    EXPECT_EQ(refused(lang.file, "za\xc5\xbc\xc3\xb3\xc5\x82\xc4\x87 ma"), "za\xc5\xbc\xc3\xb3\xc5\x82\xc4\x87|");
    Checker c(lang.file);
    TextChecker t(c);
    std::string why;
    ASSERT_TRUE(t.open(CANONICAL, "ISO-8859-2", &why)) << why;
    Codes w;
    EXPECT_TRUE(t.wordcodes("\xc5\xbc\xc3\xb3\xc5\x82\xc4\x87", &w));
    EXPECT_EQ(w, (Codes{0xbf, 0xf3, 0xb3, 0xe6}));
    EXPECT_FALSE(
        t.wordcodes("ma\xc3\xb1"
                    "ana",
                    &w));
    EXPECT_EQ(t.readable("\xbf\xf3\xb3\xe6"), "\xc5\xbc\xc3\xb3\xc5\x82\xc4\x87");
}

TEST(Tokenizer, RecordsAnEncodingOnlyInTheNameOfStringTypeZero) {
    Loaded named(LATIN2AFFIX, LATIN2DICTIONARY);
    EXPECT_EQ(recordedencoding(named.file), "ISO-8859-2");
    Loaded list(texlanguage("") + "suffixes\nflag S:\n    > S\n", "ma\n");
    EXPECT_EQ(recordedencoding(list.file), "");
    Loaded none(AFFIX, DICTIONARY);
    EXPECT_EQ(recordedencoding(none.file), "");
}

TEST(Tokenizer, GivesTheCodesOfOneWord) {
    Loaded lang(CURLYAFFIX, CURLYDICTIONARY);
    Checker c(lang.file);
    TextChecker t(c);
    std::string why;
    ASSERT_TRUE(t.open(CANONICAL, "", &why));
    Codes w;
    ASSERT_TRUE(t.wordcodes("can\xE2\x80\x99t", &w));
    EXPECT_EQ(w.size(), 5u);
    EXPECT_FALSE(t.open(CANONICAL, "NO-SUCH-ENCODING", &why));
    EXPECT_NE(why.find("NO-SUCH-ENCODING"), std::string::npos);
}

}  // namespace
