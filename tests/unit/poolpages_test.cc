// The pool of a large dictionary: past its first blocks, blocks are cut from huge
// pages. Every piece must still be its own, and every block hold 4088 bytes.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "base/pool.h"

TEST(PoolPagesTest, PiecesOfManyBlocksAreTheirOwn) {
    Pool pool;
    // Four megabytes of blocks of their own, then three huge pages' worth, in
    // pieces of every size up to a line's.
    std::vector<std::pair<unsigned char*, unsigned>> pieces;
    std::size_t total = 0;
    for (unsigned i = 0; total < 7 * (std::size_t{2} << 20); i++) {
        unsigned n = 1 + (i * 37) % 400;
        auto* p = static_cast<unsigned char*>(pool.mymalloc(n));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % 8, 0u);
        std::memset(p, static_cast<int>(i & 0xff), n);
        pieces.push_back({p, n});
        total += n;
    }
    for (std::size_t i = 0; i < pieces.size(); i++) {
        auto [p, n] = pieces[i];
        for (unsigned k = 0; k < n; k++)
            ASSERT_EQ(p[k], static_cast<unsigned char>(i & 0xff)) << "piece " << i;
    }
}

TEST(PoolPagesTest, LateBlocksHoldExactly4088Bytes) {
    Pool pool;
    for (int i = 0; i < 1100 * 4088 / 8; i++)
        ASSERT_NE(pool.mymalloc(8), nullptr);
    char* first = static_cast<char*>(pool.mymalloc(4088));
    char* p = static_cast<char*>(pool.mymalloc(8));
    // The request of a whole block took a fresh one, and the next piece another.
    EXPECT_TRUE(p < first || p >= first + 4088);
    char* big = static_cast<char*>(pool.mymalloc(1 << 20));
    ASSERT_NE(big, nullptr);
    std::memset(big, 'x', 1 << 20);
}

TEST(PoolPagesTest, SpellingsArePackedAndEntriesStayAligned) {
    Pool pool;
    char* a = pool.myspelling(5);
    char* b = pool.myspelling(3);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(b - a, 5);
    void* e = pool.mymalloc(8);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(e) % 8, 0u);
    EXPECT_EQ(static_cast<char*>(e) - a, 8);  // 5 + 3 bytes, already aligned
    char* c = pool.myspelling(1);
    void* f = pool.mymalloc(1);
    EXPECT_EQ(static_cast<char*>(f) - c, 8);  // padded up to the next multiple of 8
    // A spelling longer than a block gets one of its own, and the block after it
    // still starts aligned.
    char* big = pool.myspelling(5001);
    ASSERT_NE(big, nullptr);
    std::memset(big, 'x', 5001);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(pool.mymalloc(4088)) % 8, 0u);
    // The fault knob counts spellings as requests.
    pool.faults.failafter(2);
    EXPECT_NE(pool.myspelling(4), nullptr);
    EXPECT_EQ(pool.myspelling(4), nullptr);
    EXPECT_NE(pool.mymalloc(4), nullptr);
}
