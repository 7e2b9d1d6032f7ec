#include <cstdint>
#include <string>

#include "fixture.h"
#include "tabulon.h"

class PoolTest : public TabulonTest {};

static std::intptr_t addr(void* p) {
    return reinterpret_cast<std::intptr_t>(p);
}

TEST_F(PoolTest, PiecesAreRoundedToEightBytes) {
    // Each row: request, distance to the next piece.
    struct Row {
        unsigned request;
        std::intptr_t taken;
    } rows[] = {{0, 8}, {1, 8}, {3, 8}, {8, 8}, {9, 16}, {16, 16}, {17, 24}};
    for (const Row& r : rows) {
        resetpool();
        void* a = mymalloc(r.request);
        void* b = mymalloc(1);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(addr(b) - addr(a), r.taken) << "request " << r.request;
    }
}

TEST_F(PoolTest, LargeRequestGetsItsOwnBlock) {
    char* a = static_cast<char*>(mymalloc(8));
    char* big = static_cast<char*>(mymalloc(5000));
    ASSERT_NE(big, nullptr);
    // The rest of the first block is abandoned: the next small piece comes from a new block.
    char* c = static_cast<char*>(mymalloc(8));
    EXPECT_TRUE(addr(c) < addr(a) || addr(c) >= addr(a) + 4088);
    EXPECT_TRUE(addr(c) < addr(big) || addr(c) >= addr(big) + 5000);
    for (int i = 0; i < 5000; i++)
        big[i] = 'x';  // the whole piece is usable (ASan checks)
}

TEST_F(PoolTest, BlockHoldsExactly4088Bytes) {
    char* first = static_cast<char*>(mymalloc(8));
    char* p = first;
    for (int i = 1; i < 4088 / 8; i++) {
        char* q = static_cast<char*>(mymalloc(8));
        EXPECT_EQ(addr(q) - addr(p), 8);
        p = q;
    }
    char* next = static_cast<char*>(mymalloc(8));
    EXPECT_TRUE(addr(next) < addr(first) || addr(next) >= addr(first) + 4088);
}

TEST_F(PoolTest, FreeNeverReuses) {
    void* a = mymalloc(24);
    myfree(a);
    void* b = mymalloc(24);
    EXPECT_NE(a, b);
}

TEST_F(PoolTest, ReallocCopiesOldBytes) {
    char* a = static_cast<char*>(mymalloc(4));
    a[0] = 'a';
    a[1] = 'b';
    a[2] = 'c';
    char* b = static_cast<char*>(myrealloc(a, 100, 3));
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(std::string(b, 3), "abc");
    EXPECT_EQ(a[0], 'a');  // the old piece is untouched
}

// Shrinking copies only what the new piece holds. The new piece is placed at the
// very end of a block, so a copy of the old count would run past the block.
TEST_F(PoolTest, ReallocToASmallerSizeCopiesWhatFits) {
    char* old = static_cast<char*>(mymalloc(64));
    for (int i = 0; i < 64; i++)
        old[i] = static_cast<char>('a' + i % 26);
    for (int used = 64; used < 4088 - 8; used += 8)
        mymalloc(8);
    char* small = static_cast<char*>(myrealloc(old, 5, 64));
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(std::string(small, 5), "abcde");
    // It was the last piece of the block: the next one starts a block of its own.
    char* next = static_cast<char*>(mymalloc(8));
    EXPECT_TRUE(addr(next) < addr(old) || addr(next) >= addr(old) + 4088);
}

TEST_F(PoolTest, FailureHookFailsOneRequest) {
    setpoolfailure(3);
    EXPECT_NE(mymalloc(8), nullptr);
    EXPECT_NE(mymalloc(8), nullptr);
    EXPECT_EQ(mymalloc(8), nullptr);
    // Like a failed system allocator: the next request is served again.
    char* p = static_cast<char*>(mymalloc(100));
    ASSERT_NE(p, nullptr);
    p[99] = 'x';

    setpoolfailure(1);
    resetpool();
    EXPECT_NE(mymalloc(8), nullptr);  // a reset switches the hook off
    setpoolfailure(2);
    setpoolfailure(0);
    EXPECT_NE(mymalloc(8), nullptr);
    EXPECT_NE(mymalloc(8), nullptr);
}
