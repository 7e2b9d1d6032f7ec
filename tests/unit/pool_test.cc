#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "base/pool.h"

namespace {

std::intptr_t addr(void* p) {
    return reinterpret_cast<std::intptr_t>(p);
}

}  // namespace

TEST(PoolTest, PiecesAreRoundedToEightBytes) {
    // Each row: request, distance to the next piece.
    struct Row {
        unsigned request;
        std::intptr_t taken;
    } rows[] = {{0, 8}, {1, 8}, {3, 8}, {8, 8}, {9, 16}, {16, 16}, {17, 24}};
    for (const Row& r : rows) {
        Pool pool;
        void* a = pool.mymalloc(r.request);
        void* b = pool.mymalloc(1);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(addr(b) - addr(a), r.taken) << "request " << r.request;
    }
}

TEST(PoolTest, LargeRequestGetsItsOwnBlock) {
    Pool pool;
    char* a = static_cast<char*>(pool.mymalloc(8));
    char* big = static_cast<char*>(pool.mymalloc(5000));
    ASSERT_NE(big, nullptr);
    // The rest of the first block is abandoned: the next small piece comes from a new block.
    char* c = static_cast<char*>(pool.mymalloc(8));
    EXPECT_TRUE(addr(c) < addr(a) || addr(c) >= addr(a) + 4088);
    EXPECT_TRUE(addr(c) < addr(big) || addr(c) >= addr(big) + 5000);
    for (int i = 0; i < 5000; i++)
        big[i] = 'x';  // the whole piece is usable (ASan checks)
}

TEST(PoolTest, BlockHoldsExactly4088Bytes) {
    Pool pool;
    char* first = static_cast<char*>(pool.mymalloc(8));
    char* p = first;
    for (int i = 1; i < 4088 / 8; i++) {
        char* q = static_cast<char*>(pool.mymalloc(8));
        EXPECT_EQ(addr(q) - addr(p), 8);
        p = q;
    }
    char* next = static_cast<char*>(pool.mymalloc(8));
    EXPECT_TRUE(addr(next) < addr(first) || addr(next) >= addr(first) + 4088);
}

TEST(PoolTest, FaultKnobFailsOneRequest) {
    auto pool = std::make_unique<Pool>();
    pool->faults.failafter(3);
    EXPECT_NE(pool->mymalloc(8), nullptr);
    EXPECT_NE(pool->mymalloc(8), nullptr);
    EXPECT_EQ(pool->mymalloc(8), nullptr);
    // Like a failed system allocator: the next request is served again.
    char* p = static_cast<char*>(pool->mymalloc(100));
    ASSERT_NE(p, nullptr);
    p[99] = 'x';

    pool->faults.failafter(1);
    pool = std::make_unique<Pool>();
    EXPECT_NE(pool->mymalloc(8), nullptr);  // a fresh pool injects nothing
    pool->faults.failafter(2);
    pool->faults.failafter(0);
    EXPECT_NE(pool->mymalloc(8), nullptr);
    EXPECT_NE(pool->mymalloc(8), nullptr);
}
