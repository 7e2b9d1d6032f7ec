#include <cstring>
#include <string>
#include <vector>

#include "fixture.h"
#include "lang/langtable.h"
#include "parse.h"

namespace {
class RegistryTest : public TabulonTest {};

// Index of the canonical entry spelled `text`, or -1.
int indexof(const std::string& text) {
    for (int i = 0; i < hashheader.nstringchars; i++) {
        if (text == hashheader.strchartext[i] && hashheader.strchardupno[i] == 0)
            return i;
    }
    return -1;
}

std::vector<std::string> spellings() {
    std::vector<std::string> v;
    for (int i = 0; i < hashheader.nstringchars; i++)
        v.push_back(hashheader.strchartext[i]);
    return v;
}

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
    const Case cases[] = {
        {"a", "a", 0},           {"a", "b", -1},       {"b", "a", 1},
        {"a", "ab", -1},         {"ab", "a", 1},       {"a", "a\xe9", 1},
        {"\xe9", "a", -1},       {"\xe9", "", -1},     {"", "a", -1},
        {"\xff", "\x80", 1},     {"ch", "c\xe9", 1},   {"", "", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sign(stringcharcmp(c.a, c.b)), c.expected) << c.a << " vs " << c.b;
}

TEST_F(RegistryTest, NewCharacterGetsItsFields) {
    hashheader.nextsortval = 40;
    EXPECT_EQ(addstringchar("ch", 1, 0), 256);
    EXPECT_STREQ(hashheader.strchartext[0], "ch");
    EXPECT_EQ(hashheader.lowerflags[256], 1);
    EXPECT_EQ(hashheader.upperflags[256], 0);
    EXPECT_EQ(hashheader.wordchars[256], 1);
    EXPECT_EQ(hashheader.boundarychars[256], 0);
    EXPECT_EQ(hashheader.sortrank[256], 40);
    EXPECT_EQ(hashheader.nextsortval, 41);
    EXPECT_EQ(hashheader.lowermap[256], 256);
    EXPECT_EQ(hashheader.uppermap[256], 256);
    EXPECT_EQ(hashheader.strchardup[0], 0);
    EXPECT_EQ(hashheader.strchardupno[0], 0);
    EXPECT_EQ(hashheader.strcharstart[static_cast<unsigned char>('c')], 1);
    EXPECT_EQ(hashheader.strcharstart[static_cast<unsigned char>('h')], 0);
    EXPECT_EQ(hashheader.nstringchars, 1);
}

TEST_F(RegistryTest, InsertBeforeMovesEveryField) {
    EXPECT_EQ(addstringchar("b", 1, 0), 256);
    hashheader.boundarychars[256] = 1;  // as a later statement might leave it
    EXPECT_EQ(addstringchar("a", 0, 1), 256);
    EXPECT_EQ(spellings(), (std::vector<std::string>{"a", "b"}));
    // b now lives at index 1, code 257, with everything it had.
    EXPECT_EQ(hashheader.lowerflags[257], 1);
    EXPECT_EQ(hashheader.upperflags[257], 0);
    EXPECT_EQ(hashheader.boundarychars[257], 1);
    EXPECT_EQ(hashheader.wordchars[257], 1);
    EXPECT_EQ(hashheader.sortrank[257], 1);
    EXPECT_EQ(hashheader.lowermap[257], 257);
    EXPECT_EQ(hashheader.uppermap[257], 257);
    EXPECT_EQ(hashheader.strchardup[1], 1);
    // a took code 256 afresh.
    EXPECT_EQ(hashheader.upperflags[256], 1);
    EXPECT_EQ(hashheader.boundarychars[256], 0);
    EXPECT_EQ(hashheader.sortrank[256], 2);
    EXPECT_EQ(hashheader.strchardup[0], 0);
}

// Registers a case pair the way a two-string stringchar statement does.
static void registerpair(const char* lower, const char* upper) {
    int u = addstringchar(upper, 0, 1);
    int l = addstringchar(lower, 1, 0);
    if (u >= l)
        u++;
    hashheader.lowermap[u] = static_cast<uint16_t>(l);
    hashheader.uppermap[l] = static_cast<uint16_t>(u);
}

TEST_F(RegistryTest, PartnersFollowEveryInsertion) {
    // A third spelling before both, between them, behind both; and pairs whose
    // uppercase sorts before or after the lowercase.
    const char* thirds[] = {"a", "o", "z", "\xe9", "n", "p"};
    const std::pair<const char*, const char*> pairs[] = {{"n", "p"}, {"p", "n"}};
    for (auto [lower, upper] : pairs) {
        for (const char* third : thirds) {
            TearDown();
            SetUp();
            registerpair(lower, upper);
            addstringchar(third, 0, 0);
            int l = SET_SIZE + indexof(lower);
            int u = SET_SIZE + indexof(upper);
            SCOPED_TRACE(std::string(lower) + "/" + upper + " then " + third);
            EXPECT_EQ(hashheader.uppermap[l], u);
            EXPECT_EQ(hashheader.lowermap[u], l);
            EXPECT_EQ(hashheader.lowerflags[l], 1);
            EXPECT_EQ(hashheader.upperflags[u], 1);
            EXPECT_EQ(hashheader.sortrank[u], 1);
            EXPECT_EQ(hashheader.sortrank[l], 2);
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
    const Pair pairs[] = {{"sch", "SCH"}, {"\xe4", "\xc4"}, {"ch", "CH"},  {"ij", "IJ"},
                          {"c\xe9", "C\xc9"}, {"a", "A"},     {"zz", "ZZ"}, {"s", "S"}};
    for (const Pair& p : pairs)
        registerpair(p.lower, p.upper);
    ASSERT_EQ(hashheader.nstringchars, 16);
    for (int i = 1; i < hashheader.nstringchars; i++)
        EXPECT_LE(stringcharcmp(hashheader.strchartext[i - 1], hashheader.strchartext[i]), 0);
    int rank = 1;
    for (const Pair& p : pairs) {
        int l = SET_SIZE + indexof(p.lower);
        int u = SET_SIZE + indexof(p.upper);
        SCOPED_TRACE(p.lower);
        ASSERT_GE(l, SET_SIZE);
        ASSERT_GE(u, SET_SIZE);
        EXPECT_EQ(hashheader.uppermap[l], u);
        EXPECT_EQ(hashheader.lowermap[u], l);
        EXPECT_EQ(hashheader.lowermap[l], l);
        EXPECT_EQ(hashheader.uppermap[u], u);
        EXPECT_EQ(hashheader.sortrank[u], rank++);
        EXPECT_EQ(hashheader.sortrank[l], rank++);
        EXPECT_EQ(hashheader.lowerflags[l] * 2 + hashheader.upperflags[l], 2);
        EXPECT_EQ(hashheader.lowerflags[u] * 2 + hashheader.upperflags[u], 1);
    }
    for (int c = 0; c < SET_SIZE; c++) {
        ASSERT_EQ(hashheader.lowermap[c], c);
        ASSERT_EQ(hashheader.uppermap[c], c);
    }
    // Unused codes keep their start values.
    for (int c = SET_SIZE + 16; c < NCODES; c++) {
        ASSERT_EQ(hashheader.sortrank[c], 513 + c);
        ASSERT_EQ(hashheader.wordchars[c], 0);
    }
}

TEST_F(RegistryTest, AlternateKeepsPointingAtItsCanonical) {
    addstringchar("m", 0, 0);
    int alt = addstringchar("q", 0, 0) - SET_SIZE;
    hashheader.strchardup[alt] = static_cast<int8_t>(indexof("m"));
    hashheader.strchardupno[alt] = 1;
    addstringchar("a", 0, 0);  // before both
    addstringchar("n", 0, 0);  // between
    EXPECT_EQ(spellings(), (std::vector<std::string>{"a", "m", "n", "q"}));
    EXPECT_EQ(hashheader.strchardup[3], 1);
    EXPECT_EQ(hashheader.strchardupno[3], 1);
    EXPECT_EQ(hashheader.strchardup[1], 1);
    EXPECT_EQ(hashheader.strchardup[2], 2);
}

TEST_F(RegistryTest, DuplicateGoesDirectlyBehindTheFirst) {
    addstringchar("x", 1, 0);
    addstringchar("y", 0, 0);
    EXPECT_EQ(addstringchar("x", 0, 1), 257);
    EXPECT_EQ(spellings(), (std::vector<std::string>{"x", "x", "y"}));
    EXPECT_EQ(hashheader.lowerflags[256], 1);
    EXPECT_EQ(hashheader.upperflags[257], 1);
    EXPECT_EQ(hashheader.strchardup[1], 1);
    EXPECT_EQ(hashheader.strchardup[2], 2);
}

TEST_F(RegistryTest, HighByteSortsFirst) {
    addstringchar("a", 0, 0);
    addstringchar("zz", 0, 0);
    EXPECT_EQ(addstringchar("\xe9t", 0, 0), 256);
    EXPECT_EQ(spellings(), (std::vector<std::string>{"\xe9t", "a", "zz"}));
    EXPECT_EQ(hashheader.strcharstart[0xe9], 1);
}

TEST_F(RegistryTest, RefusedSpellingsChangeNothing) {
    struct Case {
        std::string text;
        const char* message;
    };
    const Case cases[] = {
        {"abcdefghijk", "String character is too long"},
        {"", "String character must have nonzero length"},
    };
    addstringchar("q", 0, 0);
    for (const Case& c : cases) {
        LangTable before = hashheader;
        testing::internal::CaptureStderr();
        EXPECT_EQ(addstringchar(c.text.c_str(), 0, 0), -1);
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  std::string("(stdin) line 1: ") + c.message + "\n");
        EXPECT_EQ(std::memcmp(&before, &hashheader, sizeof hashheader), 0) << c.message;
    }
    EXPECT_EQ(addstringchar("abcdefghij", 0, 0), 256);
    EXPECT_STREQ(hashheader.strchartext[0], "abcdefghij");
    EXPECT_EQ(hashheader.strchartext[0][10], 0);
}

TEST_F(RegistryTest, HundredthFitsHundredFirstDoesNot) {
    for (int i = 0; i < MAXSTRINGCHARS; i++) {
        std::string text = "s" + std::to_string(1000 + i);
        ASSERT_GE(addstringchar(text.c_str(), 0, 0), SET_SIZE) << i;
    }
    EXPECT_EQ(hashheader.nstringchars, 100);
    EXPECT_EQ(hashheader.sortrank[355], 100);
    LangTable before = hashheader;
    testing::internal::CaptureStderr();
    EXPECT_EQ(addstringchar("a", 0, 0), -1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "(stdin) line 1: Too many string characters\n");
    EXPECT_EQ(std::memcmp(&before, &hashheader, sizeof hashheader), 0);
}
