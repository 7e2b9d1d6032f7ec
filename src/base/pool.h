// Storage pool for word spellings and chained entries: pieces carved from large
// blocks, with no per-piece bookkeeping and no reuse, since all of it lives as
// long as the table. The blocks go back when the pool goes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "base/alloc.h"
#include "base/hugepages.h"

class Pool {
public:
    Pool() = default;
    ~Pool();
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;

    // mymalloc: a piece of `size` bytes (at least 4, rounded up to 8), or null
    // when no block can be had; the caller reports that.
    void* mymalloc(unsigned int size);

    FaultKnob faults;

private:
    static constexpr int32_t BLOCKSIZE = 4088;
    char* newblock(std::size_t size);

    int32_t bytesleft_ = 0;
    char* nextspace_ = nullptr;
    std::vector<void*> blocks_;  // blocks of their own, from the system allocator
    // Blocks are cut from huge pages (see newblock); the page blocks are cut from.
    std::vector<std::unique_ptr<HugePageMemory>> pages_;
    std::size_t pageleft_ = 0;
    char* pagespace_ = nullptr;
};
