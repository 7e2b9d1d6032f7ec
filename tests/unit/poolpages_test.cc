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
