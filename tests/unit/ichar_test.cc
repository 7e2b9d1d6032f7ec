#include "lang/ichar.h"

#include <cstring>
#include <string>
#include <vector>

#include "fixture.h"
#include "lang/langtable.h"

using namespace tabulon;

class IcharTest : public TabulonTest {};

TEST_F(IcharTest, EmptyTableConvertsBytesToTheirCodes) {
    EXPECT_EQ(icharsof(lang, ""), codes({}));
    ichar empty[] = {0};
    EXPECT_EQ(bytesof(lang, empty), "");
    EXPECT_EQ(icharsof(lang, "a\xe9z"), codes({'a', 0xe9, 'z'}));
    StringCharMatch m = stringcharlen(lang, "abc");
    EXPECT_EQ(m.len, 0);
    EXPECT_EQ(m.index, -1);
}

TEST_F(IcharTest, FirstProbedMatchWinsNotTheLongest) {
    // Sorted table: "s" before "ss". Probing starts at the middle entry, index 0.
    int s = appendstringchar(&lang, "s", 0, 0);
    appendstringchar(&lang, "ss", 0, 0);
    EXPECT_EQ(icharsof(lang, "ssx"), codes({s, s, 'x'}));
}

TEST_F(IcharTest, SpellingLongerThanTheRestDoesNotMatch) {
    int ch = appendstringchar(&lang, "ch", 0, 0);
    EXPECT_EQ(icharsof(lang, "cch"), codes({'c', ch}));
    EXPECT_EQ(icharsof(lang, "ac"), codes({'a', 'c'}));
    StringCharMatch m = stringcharlen(lang, "ch");
    EXPECT_EQ(m.len, 2);
    EXPECT_EQ(m.index, 0);
}

TEST_F(IcharTest, RoundTripIsExactWithStringCharacters) {
    appendstringchar(&lang, "\xc3\xa4", 1, 0);  // sorted before "ch": signed bytes
    appendstringchar(&lang, "ch", 1, 0);
    appendstringchar(&lang, "sch", 1, 0);
    for (const char* w : {"schach", "\xc3\xa4rger", "c", "s", "hsc", ""}) {
        IcharWord is(lang, w);
        EXPECT_EQ(bytesof(lang, is.codes()), w);
        EXPECT_EQ(ichartostrlen(lang, is.codes()), std::strlen(w));
    }
    EXPECT_EQ(icharsof(lang, "schach"), codes({258, 'a', 257}));
}

TEST_F(IcharTest, AlternateSpellingsFollowTheStringType) {
    // Canonical "ae" (index 1) with an alternate "a:" of string type 1 (index 0).
    appendstringchar(&lang, "a:", 0, 0);  // index 0 in this table
    appendstringchar(&lang, "ae", 0, 0);  // index 1
    lang.strchardup[0] = 1;
    lang.strchardupno[0] = 1;
    // Canonical conversion ignores the alternate.
    EXPECT_EQ(icharsof(lang, "a:ae"), codes({'a', ':', 257}));
    EXPECT_EQ(icharsof(lang, "a:ae", CANONICAL), codes({'a', ':', 257}));
    // String type 1 reads the alternate and not the canonical spelling.
    EXPECT_EQ(icharsof(lang, "a:ae", 1), codes({257, 'a', 'e'}));
    StringCharMatch m = stringcharlen(lang, "a:", 1);
    EXPECT_EQ(m.len, 2);
    EXPECT_EQ(m.index, 1);
    EXPECT_EQ(stringcharlen(lang, "ae", 1).len, 0);
    ichar w[] = {257, 'x', 0};
    EXPECT_EQ(bytesof(lang, w, 1), "a:x");
    EXPECT_EQ(ichartostrlen(lang, w, 1), 3u);
    EXPECT_EQ(bytesof(lang, w), "aex");
    // A type that has no spelling of its own for a character writes the canonical one.
    EXPECT_EQ(bytesof(lang, w, 2), "aex");
}

TEST_F(IcharTest, TenByteSpelling) {
    int c = appendstringchar(&lang, "abcdefghij", 0, 0);
    EXPECT_EQ(lang.strchartext[0][10], '\0');
    EXPECT_EQ(icharsof(lang, "abcdefghijk"), codes({c, 'k'}));
    ichar w[] = {static_cast<ichar>(c), 0};
    EXPECT_EQ(bytesof(lang, w), "abcdefghij");
}

TEST_F(IcharTest, ComparisonIsPlainCodeOrder) {
    ichar a[] = {'a', 'b', 0}, ab[] = {'a', 'b', 'c', 0}, z[] = {'z', 0}, sc[] = {256, 0}, empty[] = {0};
    EXPECT_LT(icharcmp(a, ab), 0);
    EXPECT_GT(icharcmp(ab, a), 0);
    EXPECT_EQ(icharcmp(a, a), 0);
    EXPECT_LT(icharcmp(z, sc), 0);  // every string character after every byte
    lang.sortrank[int{'z'}] = 1;    // ranks are not consulted
    EXPECT_LT(icharcmp(z, sc), 0);
    EXPECT_EQ(icharcmp(empty, empty), 0);
    EXPECT_EQ(icharcmp(empty, z), -'z');
    EXPECT_EQ(icharcmp(sc, z), 256 - 'z');
    EXPECT_EQ(icharncmp(a, z, 0), 0);
    EXPECT_EQ(icharncmp(a, ab, 2), 0);
    EXPECT_LT(icharncmp(a, ab, 3), 0);
    EXPECT_EQ(icharncmp(z, sc, -1), 0);
}

TEST_F(IcharTest, CopyLengthAndCaseMaps) {
    declarepairs(&lang, "ab", "AB");
    ichar w[] = {'a', 'B', '1', 0};
    EXPECT_EQ(icharlen(w), 3);
    ichar copy[4];
    icharcpy(copy, w);
    upcase(lang, copy);
    EXPECT_EQ(tovec(copy), codes({'A', 'B', '1'}));
    lowcase(lang, copy);
    EXPECT_EQ(tovec(copy), codes({'a', 'b', '1'}));
}

TEST_F(IcharTest, ChupcaseKeepsLengthAndUnpairedBytes) {
    declarepairs(&lang, "abc", "ABC");
    int ch = appendstringchar(&lang, "ch", 1, 0);
    int CH = appendstringchar(&lang, "cx", 0, 1);  // upper spelling of "ch", same length
    lang.uppermap[ch] = static_cast<ichar>(CH);
    lang.lowermap[CH] = static_cast<ichar>(ch);
    char s[] = "ab-chq9";
    chupcase(lang, s);
    EXPECT_STREQ(s, "AB-cxq9");
}

// Texts longer than any dictionary line are converted whole, by every form.
TEST_F(IcharTest, ConversionsHoldLongInputs) {
    int ch = appendstringchar(&lang, "ch", 0, 0);
    std::string longword(5000, 'q');
    longword += "chend";
    IcharWord is(lang, longword.c_str());
    EXPECT_EQ(icharlen(is.codes()), 5004);
    EXPECT_EQ(is.codes()[5000], ch);
    EXPECT_EQ(bytesof(lang, is.codes()), longword);
    std::vector<ichar> v;
    strtoichar(lang, &v, longword.c_str());
    EXPECT_EQ(v.size(), 5005u);
    EXPECT_EQ(v.back(), 0);
    EXPECT_EQ(icharcmp(v.data(), is.codes()), 0);
    // A vector that held a longer text holds exactly the new one.
    strtoichar(lang, &v, "xchy");
    EXPECT_EQ(v, codes({'x', ch, 'y', 0}));
    std::string bytes = "left over";
    ichartostr(lang, &bytes, v.data());
    EXPECT_EQ(bytes, "xchy");
    char chupped[] = "abc";
    chupcase(lang, chupped);
    EXPECT_STREQ(chupped, "abc");
    std::string longchup = longword;
    chupcase(lang, longchup.data());
    EXPECT_EQ(longchup, longword);
}
