/*
 * Pins down the contents of a newly made LangTable: the fixed start values, the identity case
 * maps, and zero everywhere else that is checked. It also shows that a copy shares no state with
 * its source.
 */
#include "lang/langtable.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace tabulon;

TEST(LangTableTest, StartValues) {
    LangTable t;
    EXPECT_EQ(t.magic, 0x9601);
    EXPECT_EQ(t.magic2, 10);
    EXPECT_EQ(t.maxstrchars, 100);
    EXPECT_EQ(t.maxstrchlen, 10);
    EXPECT_EQ(t.nextsortval, 1);
    EXPECT_EQ(t.nstringchars, 0);
    // The length is passed explicitly, so the comparison does not depend on a terminating zero
    // after the characters.
    EXPECT_EQ(std::string(t.nroffchars, 5), "().\\*");
    EXPECT_EQ(std::string(t.texchars, 13), "()[]{}<>\\$*.%");
    EXPECT_EQ(t.nocompound, 1);
    EXPECT_EQ(t.allaffixesflag, 0);
    EXPECT_EQ(t.flagmarker, '/');
    for (int c = 0; c < NCODES; c++) {
        ASSERT_EQ(t.sortrank[c], 513 + c);
        ASSERT_EQ(t.lowermap[c], c);
        ASSERT_EQ(t.uppermap[c], c);
        // The four flags are joined with OR, so the result is 0 only if each of them is 0.
        ASSERT_EQ(t.wordchars[c] | t.upperflags[c] | t.lowerflags[c] | t.boundarychars[c], 0);
    }
    EXPECT_EQ(t.sortrank[355], 868);
    for (int b = 0; b < SET_SIZE; b++)
        ASSERT_EQ(t.strcharstart[b], 0);
    for (int i = 0; i < MAXSTRINGCHARS; i++) {
        // Each string character starts as its own canonical form, with string type 0; an alternate
        // spelling would hold another index here.
        ASSERT_EQ(t.strchardup[i], i);
        ASSERT_EQ(t.strchardupno[i], 0);
    }
}

// The header is written from the table as it stands, so what has no start value
// must be zero, padding included.
TEST(LangTableTest, EverythingWithoutAStartValueIsZero) {
    LangTable t;
    EXPECT_EQ(t.pad1, 0);
    EXPECT_EQ(t.pad2[0], 0);
    EXPECT_EQ(t.pad2[1], 0);
    for (int32_t v : {t.stringsize, t.lstringsize, t.tablesize, t.sufftablesize, t.preftablesize, t.nstringtypes,
                      t.stringtypestart})
        EXPECT_EQ(v, 0);
    for (int i = 0; i < MAXSTRINGCHARS; i++) {
        // The bound is inclusive because a spelling of full length still needs a byte for its
        // terminating zero.
        for (int j = 0; j <= MAXSTRINGCHARLEN; j++)
            ASSERT_EQ(t.strchartext[i][j], 0);
    }
}

TEST(LangTableTest, TablesAreValues) {
    LangTable a;
    a.uppermap[int{'q'}] = 'Q';
    a.flagmarker = '+';
    LangTable b = a;
    // Changing the source after the copy would show through in b if the two shared the array.
    a.uppermap[int{'q'}] = 'q';
    EXPECT_EQ(b.uppermap[int{'q'}], 'Q');
    EXPECT_EQ(b.flagmarker, '+');
    EXPECT_EQ(LangTable().uppermap[int{'q'}], 'q');
}
