#include <cstring>
#include <string>

#include "fixture.h"
#include "hashheader.h"

class IcharTest : public TabulonTest {};

TEST_F(IcharTest, EmptyTableConvertsBytesToTheirCodes) {
    EXPECT_EQ(tovec(strtosichar("", 1)), codes({}));
    EXPECT_EQ(std::string(ichartosstr(strtosichar("", 1), 1)), "");
    EXPECT_EQ(tovec(strtosichar("a\xe9z", 1)), codes({'a', 0xe9, 'z'}));
    EXPECT_EQ(stringcharlen("abc", 1), 0);
    EXPECT_EQ(laststringch, -1);
}

TEST_F(IcharTest, FirstProbedMatchWinsNotTheLongest) {
    // Sorted table: "s" before "ss". Probing starts at the middle entry, index 0.
    int s = appendstringchar("s", 0, 0);
    appendstringchar("ss", 0, 0);
    EXPECT_EQ(tovec(strtosichar("ssx", 1)), codes({s, s, 'x'}));
}

TEST_F(IcharTest, SpellingLongerThanTheRestDoesNotMatch) {
    int ch = appendstringchar("ch", 0, 0);
    EXPECT_EQ(tovec(strtosichar("cch", 1)), codes({'c', ch}));
    EXPECT_EQ(tovec(strtosichar("ac", 1)), codes({'a', 'c'}));
    EXPECT_EQ(stringcharlen("ch", 1), 2);
    EXPECT_EQ(laststringch, 0);
}

TEST_F(IcharTest, RoundTripIsExactWithStringCharacters) {
    appendstringchar("\xc3\xa4", 1, 0);  // sorted before "ch": signed bytes
    appendstringchar("ch", 1, 0);
    appendstringchar("sch", 1, 0);
    for (const char* w : {"schach", "\xc3\xa4rger", "c", "s", "hsc", ""}) {
        ichar* is = strtosichar(w, 1);
        EXPECT_EQ(std::string(ichartosstr(is, 1)), w);
    }
    EXPECT_EQ(tovec(strtosichar("schach", 1)), codes({258, 'a', 257}));
}

TEST_F(IcharTest, AlternateSpellingsFollowDefdupchar) {
    // Canonical "ae" (index 0) with an alternate "a:" of type 1 (index 1).
    appendstringchar("a:", 0, 0);  // index 0 in this table
    appendstringchar("ae", 0, 0);  // index 1
    hashheader.strchardup[0] = 1;
    hashheader.strchardupno[0] = 1;
    // Canonical conversion ignores the alternate.
    EXPECT_EQ(tovec(strtosichar("a:ae", 1)), codes({'a', ':', 257}));
    defdupchar = 1;
    EXPECT_EQ(tovec(strtosichar("a:ae", 0)), codes({257, 'a', 'e'}));
    ichar w[] = {257, 0};
    EXPECT_EQ(std::string(ichartosstr(w, 0)), "a:");
    EXPECT_EQ(std::string(ichartosstr(w, 1)), "ae");
    // printichar always gives the canonical spelling.
    EXPECT_STREQ(printichar(257), "ae");
    EXPECT_STREQ(printichar('q'), "q");
}

TEST_F(IcharTest, TenByteSpellingAndPrintBuffer) {
    int c = appendstringchar("abcdefghij", 0, 0);
    EXPECT_EQ(hashheader.strchartext[0][10], '\0');
    EXPECT_EQ(tovec(strtosichar("abcdefghijk", 1)), codes({c, 'k'}));
    EXPECT_STREQ(printichar(c), "abcdefghij");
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
    upcase(copy);
    EXPECT_EQ(tovec(copy), codes({'A', 'B', '1'}));
    lowcase(copy);
    EXPECT_EQ(tovec(copy), codes({'a', 'b', '1'}));
}

TEST_F(IcharTest, ChupcaseKeepsLengthAndUnpairedBytes) {
    declarepairs("abc", "ABC");
    int ch = appendstringchar("ch", 1, 0);
    int CH = appendstringchar("cx", 0, 1);  // upper spelling of "ch", same length
    hashheader.uppermap[ch] = static_cast<ichar>(CH);
    hashheader.lowermap[CH] = static_cast<ichar>(ch);
    char s[] = "ab-chq9";
    chupcase(s);
    EXPECT_STREQ(s, "AB-cxq9");
}

TEST_F(IcharTest, ConversionBuffersHoldLongInputs) {
    std::string longword(5000, 'q');
    longword += "end";
    ichar* is = strtosichar(longword.c_str(), 1);
    EXPECT_EQ(icharlen(is), 5003);
    EXPECT_EQ(std::string(ichartosstr(is, 1)), longword);
    // The two result buffers are distinct.
    ichar* again = strtosichar("xy", 1);
    char* bytes = ichartosstr(again, 1);
    EXPECT_EQ(tovec(strtosichar("zz", 1)), codes({'z', 'z'}));
    EXPECT_STREQ(bytes, "xy");
}
