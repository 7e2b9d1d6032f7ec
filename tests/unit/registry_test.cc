/*
 * Registers string characters one after another through addstringchar and checks that the table
 * stays sorted and consistent. The entry at index i has the code SET_SIZE + i, so an insertion
 * raises the codes of the entries behind it, and their flags, ranks, case partners and duplicate
 * links must move along. Tests that need a code after such a move look it up again by spelling or
 * use the index expected from the sort order. Refused input is checked by comparing the whole lang
 * table with a copy taken before the call.
 */
#include <cstring>
#include <string>
#include <vector>

#include "affix/stringchars.h"
#include "fixture.h"

using namespace tabulon;

namespace {
class RegistryTest : public AffixTest {
protected:
    // Index of the canonical entry spelled `text`, or -1.
    int indexof(const std::string& text) const {
        // Alternates, which have a nonzero strchardupno, are passed over. Among equal spellings
        // the lowest index wins. The result is stale once something is inserted at or before it.
        for (int i = 0; i < lang.nstringchars; i++) {
            if (text == lang.strchartext[i] && lang.strchardupno[i] == 0)
                return i;
        }
        return -1;
    }

    std::vector<std::string> spellings() const {
        std::vector<std::string> v;
        for (int i = 0; i < lang.nstringchars; i++)
            v.push_back(lang.strchartext[i]);
        return v;
    }

    void registerpair(const char* lower, const char* upper);
};

// Reduces a comparison result to -1, 0 or 1, so that the test depends on its sign and not on its
// size.
int sign(int v) {
    return (v > 0) - (v < 0);
}
}  // namespace

TEST_F(RegistryTest, OrderComparesSignedBytes) {
    struct Case {
        const char* a;
        const char* b;
        int expected;
    };
    // Bytes count as signed and the terminating zero takes part: \xe9 is -23, so it sorts before
    // the empty string, and "a" comes after "a\xe9" because 0 > -23. Likewise \xff (-1) comes
    // after \x80 (-128).
    const Case cases[] = {
        {"a", "a", 0},     {"a", "b", -1},   {"b", "a", 1}, {"a", "ab", -1},     {"ab", "a", 1},     {"a", "a\xe9", 1},
        {"\xe9", "a", -1}, {"\xe9", "", -1}, {"", "a", -1}, {"\xff", "\x80", 1}, {"ch", "c\xe9", 1}, {"", "", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sign(stringcharcmp(c.a, c.b)), c.expected) << c.a << " vs " << c.b;
}

TEST_F(RegistryTest, NewCharacterGetsItsFields) {
    // An unusual start value shows that the rank is taken from this counter, which then steps to
    // 41.
    lang.nextsortval = 40;
    EXPECT_EQ(addstringchar(p, "ch", 1, 0), 256);
    EXPECT_STREQ(lang.strchartext[0], "ch");
    EXPECT_EQ(lang.lowerflags[256], 1);
    EXPECT_EQ(lang.upperflags[256], 0);
    EXPECT_EQ(lang.wordchars[256], 1);
    EXPECT_EQ(lang.boundarychars[256], 0);
    EXPECT_EQ(lang.sortrank[256], 40);
    EXPECT_EQ(lang.nextsortval, 41);
    EXPECT_EQ(lang.lowermap[256], 256);
    EXPECT_EQ(lang.uppermap[256], 256);
    EXPECT_EQ(lang.strchardup[0], 0);
    EXPECT_EQ(lang.strchardupno[0], 0);
    EXPECT_EQ(lang.strcharstart[static_cast<unsigned char>('c')], 1);
    EXPECT_EQ(lang.strcharstart[static_cast<unsigned char>('h')], 0);
    EXPECT_EQ(lang.nstringchars, 1);
}

TEST_F(RegistryTest, InsertBeforeMovesEveryField) {
    EXPECT_EQ(addstringchar(p, "b", 1, 0), 256);
    lang.boundarychars[256] = 1;  // as a later statement might leave it
    EXPECT_EQ(addstringchar(p, "a", 0, 1), 256);
    EXPECT_EQ(spellings(), (std::vector<std::string>{"a", "b"}));
    // b now lives at index 1, code 257, with everything it had.
    EXPECT_EQ(lang.lowerflags[257], 1);
    EXPECT_EQ(lang.upperflags[257], 0);
    EXPECT_EQ(lang.boundarychars[257], 1);
    EXPECT_EQ(lang.wordchars[257], 1);
    // Ranks follow registration, not sorting: b came first and keeps rank 1 at its new code, while
    // a gets 2.
    EXPECT_EQ(lang.sortrank[257], 1);
    EXPECT_EQ(lang.lowermap[257], 257);
    EXPECT_EQ(lang.uppermap[257], 257);
    // A canonical entry links to its own index, so the link has to change from 0 to 1 when the
    // entry moves.
    EXPECT_EQ(lang.strchardup[1], 1);
    // a took code 256 afresh.
    EXPECT_EQ(lang.upperflags[256], 1);
    // The mark set by hand belongs to b; the code b left must not hand it on to a.
    EXPECT_EQ(lang.boundarychars[256], 0);
    EXPECT_EQ(lang.sortrank[256], 2);
    EXPECT_EQ(lang.strchardup[0], 0);
}

// Registers a case pair the way a two-string stringchar statement does.
void RegistryTest::registerpair(const char* lower, const char* upper) {
    // The uppercase goes first so that it gets the lower of the two ranks.
    int u = addstringchar(p, upper, 0, 1);
    int l = addstringchar(p, lower, 1, 0);
    // If the lowercase landed at or before the uppercase, it pushed the uppercase up by one. With
    // upper "p" and lower "n" both calls return 256, and u becomes 257; with upper "n" and lower
    // "p" they return 256 and 257, and u stays.
    if (u >= l)
        u++;
    lang.lowermap[u] = static_cast<uint16_t>(l);
    lang.uppermap[l] = static_cast<uint16_t>(u);
}

TEST_F(RegistryTest, PartnersFollowEveryInsertion) {
    // A third spelling before both, between them, behind both; and pairs whose
    // uppercase sorts before or after the lowercase.
    const char* thirds[] = {"a", "o", "z", "\xe9", "n", "p"};
    const std::pair<const char*, const char*> pairs[] = {{"n", "p"}, {"p", "n"}};
    for (auto [lower, upper] : pairs) {
        for (const char* third : thirds) {
            freshparser();
            registerpair(lower, upper);
            addstringchar(p, third, 0, 0);
            // Both codes may have moved, so they are looked up again. When the third spelling
            // repeats "n" or "p", the copy sits behind the original and indexof still finds the
            // entry that has the partner.
            int l = SET_SIZE + indexof(lower);
            int u = SET_SIZE + indexof(upper);
            SCOPED_TRACE(std::string(lower) + "/" + upper + " then " + third);
            EXPECT_EQ(lang.uppermap[l], u);
            EXPECT_EQ(lang.lowermap[u], l);
            EXPECT_EQ(lang.lowerflags[l], 1);
            EXPECT_EQ(lang.upperflags[u], 1);
            EXPECT_EQ(lang.sortrank[u], 1);
            EXPECT_EQ(lang.sortrank[l], 2);
        }
    }
}

TEST_F(RegistryTest, ManyRegistrationsKeepTableConsistent) {
    // Scrambled order, high bytes, duplicates of prefixes: after all of them every
    // character still has its own flags, rank and partner.
    struct Pair {
        const char* lower;
        const char* upper;
    };
    const Pair pairs[] = {{"sch", "SCH"},     {"\xe4", "\xc4"}, {"ch", "CH"}, {"ij", "IJ"},
                          {"c\xe9", "C\xc9"}, {"a", "A"},       {"zz", "ZZ"}, {"s", "S"}};
    for (const Pair& pair : pairs)
        registerpair(pair.lower, pair.upper);
    ASSERT_EQ(lang.nstringchars, 16);
    for (int i = 1; i < lang.nstringchars; i++)
        EXPECT_LE(stringcharcmp(lang.strchartext[i - 1], lang.strchartext[i]), 0);
    // Each pair took two ranks in registration order, uppercase first: "SCH" 1, "sch" 2, "\xc4" 3,
    // and so on up to 16.
    int rank = 1;
    for (const Pair& pair : pairs) {
        int l = SET_SIZE + indexof(pair.lower);
        int u = SET_SIZE + indexof(pair.upper);
        SCOPED_TRACE(pair.lower);
        // A spelling that is not found gives SET_SIZE - 1, which is a valid byte code, so the test
        // stops here instead of checking the wrong entry.
        ASSERT_GE(l, SET_SIZE);
        ASSERT_GE(u, SET_SIZE);
        EXPECT_EQ(lang.uppermap[l], u);
        EXPECT_EQ(lang.lowermap[u], l);
        EXPECT_EQ(lang.lowermap[l], l);
        EXPECT_EQ(lang.uppermap[u], u);
        EXPECT_EQ(lang.sortrank[u], rank++);
        EXPECT_EQ(lang.sortrank[l], rank++);
        // Weighting the lower flag by 2 checks both flags at once: 2 means lowercase only, 1
        // uppercase only.
        EXPECT_EQ(lang.lowerflags[l] * 2 + lang.upperflags[l], 2);
        EXPECT_EQ(lang.lowerflags[u] * 2 + lang.upperflags[u], 1);
    }
    for (int c = 0; c < SET_SIZE; c++) {
        ASSERT_EQ(lang.lowermap[c], c);
        ASSERT_EQ(lang.uppermap[c], c);
    }
    // Unused codes keep their start values.
    for (int c = SET_SIZE + 16; c < NCODES; c++) {
        ASSERT_EQ(lang.sortrank[c], 513 + c);
        ASSERT_EQ(lang.wordchars[c], 0);
    }
}

TEST_F(RegistryTest, AlternateKeepsPointingAtItsCanonical) {
    addstringchar(p, "m", 0, 0);
    int alt = addstringchar(p, "q", 0, 0) - SET_SIZE;
    // The link is an index, so it must follow m: it is 0 here, becomes 1 when "a" goes in front,
    // and stays 1 when "n" goes in behind m, although q itself moves on to 3.
    lang.strchardup[alt] = static_cast<int8_t>(indexof("m"));
    lang.strchardupno[alt] = 1;
    addstringchar(p, "a", 0, 0);  // before both
    addstringchar(p, "n", 0, 0);  // between
    EXPECT_EQ(spellings(), (std::vector<std::string>{"a", "m", "n", "q"}));
    EXPECT_EQ(lang.strchardup[3], 1);
    EXPECT_EQ(lang.strchardupno[3], 1);
    EXPECT_EQ(lang.strchardup[1], 1);
    EXPECT_EQ(lang.strchardup[2], 2);
}

TEST_F(RegistryTest, DuplicateGoesDirectlyBehindTheFirst) {
    addstringchar(p, "x", 1, 0);
    addstringchar(p, "y", 0, 0);
    EXPECT_EQ(addstringchar(p, "x", 0, 1), 257);
    EXPECT_EQ(spellings(), (std::vector<std::string>{"x", "x", "y"}));
    EXPECT_EQ(lang.lowerflags[256], 1);
    EXPECT_EQ(lang.upperflags[257], 1);
    EXPECT_EQ(lang.strchardup[1], 1);
    EXPECT_EQ(lang.strchardup[2], 2);
}

TEST_F(RegistryTest, HighByteSortsFirst) {
    addstringchar(p, "a", 0, 0);
    addstringchar(p, "zz", 0, 0);
    // The t is no hex digit, so it ends the escape and the spelling has two bytes.
    EXPECT_EQ(addstringchar(p, "\xe9t", 0, 0), 256);
    EXPECT_EQ(spellings(), (std::vector<std::string>{"\xe9t", "a", "zz"}));
    EXPECT_EQ(lang.strcharstart[0xe9], 1);
}

TEST_F(RegistryTest, RefusedSpellingsChangeNothing) {
    struct Case {
        std::string text;
        const char* message;
    };
    // Eleven characters are one too many; ten are accepted below.
    const Case cases[] = {
        {"abcdefghijk", "String character is too long"},
        {"", "String character must have nonzero length"},
    };
    addstringchar(p, "q", 0, 0);
    for (const Case& c : cases) {
        LangTable before = lang;
        testing::internal::CaptureStderr();
        EXPECT_EQ(addstringchar(p, c.text.c_str(), 0, 0), -1);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), std::string("(stdin) line 1: ") + c.message + "\n");
        EXPECT_EQ(std::memcmp(&before, &lang, sizeof lang), 0) << c.message;
    }
    EXPECT_EQ(addstringchar(p, "abcdefghij", 0, 0), 256);
    EXPECT_STREQ(lang.strchartext[0], "abcdefghij");
    EXPECT_EQ(lang.strchartext[0][10], 0);
}

TEST_F(RegistryTest, HundredthFitsHundredFirstDoesNot) {
    for (int i = 0; i < MAXSTRINGCHARS; i++) {
        std::string text = "s" + std::to_string(1000 + i);
        ASSERT_GE(addstringchar(p, text.c_str(), 0, 0), SET_SIZE) << i;
    }
    EXPECT_EQ(lang.nstringchars, 100);
    // The last of the hundred entries has code 256 + 99 = 355.
    EXPECT_EQ(lang.sortrank[355], 100);
    LangTable before = lang;
    testing::internal::CaptureStderr();
    EXPECT_EQ(addstringchar(p, "a", 0, 0), -1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "(stdin) line 1: Too many string characters\n");
    EXPECT_EQ(std::memcmp(&before, &lang, sizeof lang), 0);
}
