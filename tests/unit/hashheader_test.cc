/*
 * Checks what yyinit writes into the global hashheader and what it leaves as it was. Both tests
 * work on that one record, so each fills it before the call: one mostly with 0xAB, which exposes
 * fields that were not set, the other with zeros.
 */
#include <cstring>

#include "fixture.h"
#include "hashheader.h"

class YyinitTest : public TabulonTest {};

TEST_F(YyinitTest, StartValues) {
    std::memset(&hashheader, 0xAB, sizeof hashheader);
    std::memset(&hashheader.stringsize, 0, 4 * 5);
    hashheader.nstringtypes = 0;
    hashheader.stringtypestart = 0;
    yyinit();
    EXPECT_EQ(hashheader.magic, 0x9601);
    EXPECT_EQ(hashheader.magic2, 10);
    EXPECT_EQ(hashheader.maxstrchars, 100);
    EXPECT_EQ(hashheader.maxstrchlen, 10);
    EXPECT_EQ(hashheader.nextsortval, 1);
    EXPECT_EQ(hashheader.nstringchars, 0);
    // The explicit length compares exactly five bytes without relying on a terminating zero.
    EXPECT_EQ(std::string(hashheader.nroffchars, 5), "().\\*");
    EXPECT_EQ(std::string(hashheader.texchars, 13), "()[]{}<>\\$*.%");
    EXPECT_EQ(hashheader.nocompound, 1);
    EXPECT_EQ(hashheader.allaffixesflag, 0);
    EXPECT_EQ(hashheader.flagmarker, '/');
    for (int c = 0; c < NCODES; c++) {
        ASSERT_EQ(hashheader.sortrank[c], 513 + c);
        ASSERT_EQ(hashheader.lowermap[c], c);
        ASSERT_EQ(hashheader.uppermap[c], c);
        // The OR is 0 only if all four flags are, so one check covers them.
        ASSERT_EQ(hashheader.wordchars[c] | hashheader.upperflags[c] | hashheader.lowerflags[c] |
                      hashheader.boundarychars[c],
                  0);
    }
    // Written out as 513 + 355, this holds the rank formula to a fixed number.
    EXPECT_EQ(hashheader.sortrank[355], 868);
    for (int b = 0; b < SET_SIZE; b++)
        ASSERT_EQ(hashheader.strcharstart[b], 0);
    for (int i = 0; i < MAXSTRINGCHARS; i++) {
        // Each entry starts as its own canonical spelling, under string type 0.
        ASSERT_EQ(hashheader.strchardup[i], i);
        ASSERT_EQ(hashheader.strchardupno[i], 0);
    }
    // Fields yyinit leaves alone keep what they held.
    EXPECT_EQ(static_cast<unsigned char>(hashheader.strchartext[0][0]), 0xAB);
    EXPECT_EQ(hashheader.pad1, 0xAB);
}

TEST_F(YyinitTest, FreshRecordKeepsZeroPadding) {
    std::memset(&hashheader, 0, sizeof hashheader);
    yyinit();
    // These zeros come from the memset, since yyinit does not write the padding; the record must
    // be cleared before the call.
    EXPECT_EQ(hashheader.pad1, 0);
    EXPECT_EQ(hashheader.pad2[0], 0);
    EXPECT_EQ(hashheader.pad2[1], 0);
    EXPECT_EQ(hashheader.stringsize, 0);
    EXPECT_EQ(hashheader.nstringtypes, 0);
    for (int i = 0; i < MAXSTRINGCHARS; i++)
        ASSERT_EQ(hashheader.strchartext[i][0], 0);
}
