// The reader's pieces: flag fields in the four flag types, conditions, encodings.
#include <gtest/gtest.h>

#include "import/charset.h"
#include "import/condition.h"
#include "import/flags.h"

using namespace tabulon;

using namespace tabulon::hunspell;

namespace {

// One row of the flag table: a field, the type to read it as, whether the parse must succeed, and
// the flags expected when it does.
struct FlagCase {
    FlagMode mode;
    std::string field;
    bool ok;
    // Compared only when ok is true, so the lists in refused rows, such as {1} for "1,,2", are
    // never checked.
    std::vector<Flag> flags;
};

TEST(Flags, FieldsInEachFlagType) {
    // A longpair flag packs two characters with the first in the high byte: "Aa" is 0x41 << 8 |
    // 0x61 = 0x4161. The lone third character of "AaB" makes that field fail.
    const FlagCase cases[] = {
        {FlagMode::single, "AbZ", true, {'A', 'b', 'Z'}},
        {FlagMode::longpair, "AaBb", true, {('A' << 8) | 'a', ('B' << 8) | 'b'}},
        {FlagMode::longpair, "AaB", false, {('A' << 8) | 'a'}},
        {FlagMode::number, "1,23,456", true, {1, 23, 456}},
        {FlagMode::number, "1,,2", false, {1}},
        {FlagMode::number, "7x", true, {7}},  // as Hunspell reads it
        {FlagMode::number, "17X,2", true, {17, 2}},
        {FlagMode::number, "x7", false, {}},
        {FlagMode::utf8, "\xC3\xA9Z", true, {0xE9, 'Z'}},
        {FlagMode::utf8, "\xC3", false, {}},
    };
    for (const FlagCase& c : cases) {
        std::vector<Flag> out;
        EXPECT_EQ(parseflags(c.field, c.mode, out), c.ok) << c.field;
        if (c.ok) {
            EXPECT_EQ(out, c.flags) << c.field;
        }
    }
}

TEST(Flags, NamesAsTheFileWritesThem) {
    EXPECT_EQ(flagname('A', FlagMode::single), "A");
    EXPECT_EQ(flagname(('A' << 8) | 'a', FlagMode::longpair), "Aa");
    EXPECT_EQ(flagname(4711, FlagMode::number), "4711");
    EXPECT_EQ(flagname(0xE9, FlagMode::utf8), "\xC3\xA9");
    // A control character is expected as four visible characters: a backslash, x, 0 and 1.
    EXPECT_EQ(flagname(0x01, FlagMode::single), "\\x01");
}

struct ConditionCase {
    std::u32string cond, word;
    // The results expected from matches() with false and with true as its first argument, in that
    // order.
    bool atend, atstart;
};

// For "[^aeiou]y" the last two letters of "city", t and y, fit, but its first two, c and i, do
// not. In "day" the a before the y is excluded.
TEST(Conditions, MatchAtTheEndForSuffixesAndTheStartForPrefixes) {
    const ConditionCase cases[] = {
        {U".", U"a", true, true},
        {U"[^aeiou]y", U"city", true, false},
        {U"[^aeiou]y", U"day", false, false},
        {U"[^aeiou]y", U"y", false, false},  // shorter than the condition
        {U"ee", U"free", true, false},
        {U"[ai]r", U"partir", true, false},
        {U"a.", U"abc", false, true},
        {U"[xyz]", U"yes", false, true},
        // As Hunspell reads them: an empty complement allows every character, an empty set none.
        {U"[^]", U"a", true, true},
        {U"[]", U"a", false, false},
    };
    for (const ConditionCase& c : cases) {
        Condition cond;
        ASSERT_TRUE(parsecondition(c.cond, cond));
        EXPECT_EQ(matches(false, cond, c.word), c.atend) << encodeutf8(c.cond) << " " << encodeutf8(c.word);
        EXPECT_EQ(matches(true, cond, c.word), c.atstart) << encodeutf8(c.cond) << " " << encodeutf8(c.word);
    }
    Condition cond;
    // A set with no closing bracket is refused.
    EXPECT_FALSE(parsecondition(U"[ab", cond));
}

TEST(Conditions, IntersectionOfPlainAndComplementedSets) {
    Condition c;
    ASSERT_TRUE(parsecondition(U"[^aeiou][abc].", c));
    CharSet out;
    // c holds one set per character position. Here y is outside the excluded vowels, so the result
    // is the plain set of y alone.
    EXPECT_TRUE(intersect(c[0], singlechar(U'y'), out));
    EXPECT_EQ(out.chars, U"y");
    EXPECT_FALSE(intersect(c[0], singlechar(U'a'), out));
    EXPECT_TRUE(intersect(c[1], singlechar(U'b'), out));
    EXPECT_FALSE(intersect(c[1], singlechar(U'd'), out));
    // The dot admits any character, so the other set comes back unchanged.
    EXPECT_TRUE(intersect(c[2], singlechar(U'q'), out));
    EXPECT_EQ(out.chars, U"q");
}

TEST(Encodings, EightBitTablesAndSetNames) {
    EXPECT_EQ(iconvname("ISO8859-1"), "ISO-8859-1");
    EXPECT_EQ(iconvname("microsoft-cp1251"), "CP1251");
    EXPECT_EQ(iconvname("KOI8-R"), "KOI8-R");
    Charset koi;
    ASSERT_TRUE(koi.open("KOI8-R"));
    ustring text;
    ASSERT_TRUE(koi.decode("\xC1\xE1", text));  // а А
    // Bytes passed through as code points would give U+00C1 and U+00E1 here, so this shows that
    // the table is used.
    EXPECT_EQ(text, U"\u0430\u0410");
    EXPECT_EQ(koi.encode(text), "\xC1\xE1");
    Charset utf8;
    ASSERT_TRUE(utf8.open("UTF-8"));
    // 0xC3 opens a two-byte sequence whose second byte is absent.
    EXPECT_FALSE(utf8.decode("\xC3", text));
    Charset none;
    EXPECT_FALSE(none.open("NO-SUCH-ENCODING"));
}

}  // namespace
