#include <cstring>
#include <string>

#include <vector>

#include "fixture.h"
#include "lang/ichar.h"
#include "lang/langtable.h"

class IcharTest : public TabulonTest {};

TEST_F(IcharTest, EmptyTableConvertsBytesToTheirCodes) {
    EXPECT_EQ(icharsof(""), codes({}));
    ichar empty[] = {0};
    EXPECT_EQ(bytesof(empty), "");
    EXPECT_EQ(icharsof("a\xe9z"), codes({'a', 0xe9, 'z'}));
    StringCharMatch m = stringcharlen(hashheader, "abc");
    EXPECT_EQ(m.len, 0);
    EXPECT_EQ(m.index, -1);
}

TEST_F(IcharTest, FirstProbedMatchWinsNotTheLongest) {
    // Sorted table: "s" before "ss". Probing starts at the middle entry, index 0.
    int s = appendstringchar("s", 0, 0);
    appendstringchar("ss", 0, 0);
    EXPECT_EQ(icharsof("ssx"), codes({s, s, 'x'}));
}

TEST_F(IcharTest, SpellingLongerThanTheRestDoesNotMatch) {
    int ch = appendstringchar("ch", 0, 0);
    EXPECT_EQ(icharsof("cch"), codes({'c', ch}));
    EXPECT_EQ(icharsof("ac"), codes({'a', 'c'}));
    StringCharMatch m = stringcharlen(hashheader, "ch");
    EXPECT_EQ(m.len, 2);
    EXPECT_EQ(m.index, 0);
}

TEST_F(IcharTest, RoundTripIsExactWithStringCharacters) {
    appendstringchar("\xc3\xa4", 1, 0);  // sorted before "ch": signed bytes
    appendstringchar("ch", 1, 0);
    appendstringchar("sch", 1, 0);
    for (const char* w : {"schach", "\xc3\xa4rger", "c", "s", "hsc", ""}) {
        IcharWord is(hashheader, w);
        EXPECT_EQ(bytesof(is.codes()), w);
        EXPECT_EQ(ichartostrlen(hashheader, is.codes()), std::strlen(w));
    }
    EXPECT_EQ(icharsof("schach"), codes({258, 'a', 257}));
}

TEST_F(IcharTest, AlternateSpellingsFollowTheStringType) {
    // Canonical "ae" (index 1) with an alternate "a:" of string type 1 (index 0).
    appendstringchar("a:", 0, 0);  // index 0 in this table
    appendstringchar("ae", 0, 0);  // index 1
    hashheader.strchardup[0] = 1;
    hashheader.strchardupno[0] = 1;
    // Canonical conversion ignores the alternate.
    EXPECT_EQ(icharsof("a:ae"), codes({'a', ':', 257}));
    EXPECT_EQ(icharsof("a:ae", CANONICAL), codes({'a', ':', 257}));
    // String type 1 reads the alternate and not the canonical spelling.
    EXPECT_EQ(icharsof("a:ae", 1), codes({257, 'a', 'e'}));
    StringCharMatch m = stringcharlen(hashheader, "a:", 1);
    EXPECT_EQ(m.len, 2);
    EXPECT_EQ(m.index, 1);
    EXPECT_EQ(stringcharlen(hashheader, "ae", 1).len, 0);
    ichar w[] = {257, 'x', 0};
    EXPECT_EQ(bytesof(w, 1), "a:x");
    EXPECT_EQ(ichartostrlen(hashheader, w, 1), 3u);
    EXPECT_EQ(bytesof(w), "aex");
    // A type that has no spelling of its own for a character writes the canonical one.
    EXPECT_EQ(bytesof(w, 2), "aex");
}

TEST_F(IcharTest, TenByteSpelling) {
    int c = appendstringchar("abcdefghij", 0, 0);
    EXPECT_EQ(hashheader.strchartext[0][10], '\0');
    EXPECT_EQ(icharsof("abcdefghijk"), codes({c, 'k'}));
    ichar w[] = {static_cast<ichar>(c), 0};
    EXPECT_EQ(bytesof(w), "abcdefghij");
}

TEST_F(IcharTest, ComparisonIsPlainCodeOrder) {
    ichar a[] = {'a', 'b', 0}, ab[] = {'a', 'b', 'c', 0}, z[] = {'z', 0}, sc[] = {256, 0}, empty[] = {0};
    EXPECT_LT(icharcmp(a, ab), 0);
    EXPECT_GT(icharcmp(ab, a), 0);
    EXPECT_EQ(icharcmp(a, a), 0);
    EXPECT_LT(icharcmp(z, sc), 0);  // every string character after every byte
    hashheader.sortrank[int{'z'}] = 1;  // ranks are not consulted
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
    declarepairs("ab", "AB");
    ichar w[] = {'a', 'B', '1', 0};
    EXPECT_EQ(icharlen(w), 3);
    ichar copy[4];
    icharcpy(copy, w);
    upcase(hashheader, copy);
    EXPECT_EQ(tovec(copy), codes({'A', 'B', '1'}));
    lowcase(hashheader, copy);
    EXPECT_EQ(tovec(copy), codes({'a', 'b', '1'}));
}

TEST_F(IcharTest, ChupcaseKeepsLengthAndUnpairedBytes) {
    declarepairs("abc", "ABC");
    int ch = appendstringchar("ch", 1, 0);
    int CH = appendstringchar("cx", 0, 1);  // upper spelling of "ch", same length
    hashheader.uppermap[ch] = static_cast<ichar>(CH);
    hashheader.lowermap[CH] = static_cast<ichar>(ch);
    char s[] = "ab-chq9";
    chupcase(hashheader, s);
    EXPECT_STREQ(s, "AB-cxq9");
}

// Texts longer than any dictionary line are converted whole, by every form.
TEST_F(IcharTest, ConversionsHoldLongInputs) {
    int ch = appendstringchar("ch", 0, 0);
    std::string longword(5000, 'q');
    longword += "chend";
    IcharWord is(hashheader, longword.c_str());
    EXPECT_EQ(icharlen(is.codes()), 5004);
    EXPECT_EQ(is.codes()[5000], ch);
    EXPECT_EQ(bytesof(is.codes()), longword);
    std::vector<ichar> v;
    strtoichar(hashheader, &v, longword.c_str());
    EXPECT_EQ(v.size(), 5005u);
    EXPECT_EQ(v.back(), 0);
    EXPECT_EQ(icharcmp(v.data(), is.codes()), 0);
    // A vector that held a longer text holds exactly the new one.
    strtoichar(hashheader, &v, "xchy");
    EXPECT_EQ(v, codes({'x', ch, 'y', 0}));
    std::string bytes = "left over";
    ichartostr(hashheader, &bytes, v.data());
    EXPECT_EQ(bytes, "xchy");
    char chupped[] = "abc";
    chupcase(hashheader, chupped);
    EXPECT_STREQ(chupped, "abc");
    std::string longchup = longword;
    chupcase(hashheader, longchup.data());
    EXPECT_EQ(longchup, longword);
}
