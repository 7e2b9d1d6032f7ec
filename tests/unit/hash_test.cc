/*
 * Checks wordhash against results worked out by hand, for converted words and for raw code arrays
 * that end in 0. The upper-case forms of the first two codes are packed 16 bits apart, and each
 * later code is xored in after a rotation left by 5. The remainder by the table size gives the
 * slot.
 */
#include "fixture.h"
#include "lang/ichar.h"
#include "lang/langtable.h"
#include "lang/wordhash.h"

using namespace tabulon;

class HashTest : public TabulonTest {};

TEST_F(HashTest, WorkedExamplesAnyCapitalization) {
    declarepairs(&lang, "cats", "CATS");
    // 0x08600874 for cat, 0x0C010ED2 for cats.
    for (const char* w : {"cat", "CAT", "Cat", "cAt"}) {
        IcharWord s(lang, w);
        // C and A pack to 0x00430041, the rotation gives 0x08600820, and xor with T (0x54) gives
        // 0x08600874, which is 140511348, so 348 remains.
        EXPECT_EQ(wordhash(lang, s.codes(), 1000), 348) << w;
        EXPECT_EQ(wordhash(lang, s.codes(), 0x7fffffff), 0x08600874 % 0x7fffffff) << w;
    }
    EXPECT_EQ(wordhash(lang, IcharWord(lang, "cats").codes(), 1000), 922);
    EXPECT_EQ(wordhash(lang, IcharWord(lang, "cats").codes(), 0x7fffffff), 0x0C010ED2);
}

TEST_F(HashTest, ShortStrings) {
    ichar empty[] = {0};
    EXPECT_EQ(wordhash(lang, empty, 7), 0);
    declarepairs(&lang, "q", "Q");
    ichar one[] = {'q', 0};
    // A lone code is not shifted up: 81 % 50 is 31.
    EXPECT_EQ(wordhash(lang, one, 50), 'Q' % 50);
    ichar two[] = {'q', 'q', 0};
    EXPECT_EQ(wordhash(lang, two, 0x7fffffff), ('Q' << 16 | 'Q') % 0x7fffffff);
}

TEST_F(HashTest, RotationUsesUnsignedArithmetic) {
    // Long words rotate high bits round; the remainder is taken unsigned.
    std::vector<ichar> w(60, 0xff);
    w.push_back(0);
    uint32_t h = (0xffu << 16) | 0xff;
    for (int i = 2; i < 60; i++)
        h = ((h << 5) | (h >> 27)) ^ 0xff;
    EXPECT_EQ(wordhash(lang, w.data(), 1000003), static_cast<int>(h % 1000003u));
    EXPECT_EQ(wordhash(lang, w.data(), 0x7fffffff), static_cast<int>(h % 0x7fffffffu));
}

TEST_F(HashTest, StringCharactersHashByTheirCode) {
    int ch = appendstringchar(&lang, "ch", 1, 0);
    int CH = appendstringchar(&lang, "CH", 0, 1);
    // Without this mapping ch would hash as 256, its own code, and not as 257.
    lang.uppermap[ch] = static_cast<ichar>(CH);
    ichar lower[] = {static_cast<ichar>(ch), 0};
    ichar upper[] = {static_cast<ichar>(CH), 0};
    EXPECT_EQ(wordhash(lang, lower, 1000), CH % 1000);
    EXPECT_EQ(wordhash(lang, upper, 1000), CH % 1000);
}
