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
    // myspelling: a piece of exactly `size` bytes for a spelling, with no alignment,
    // or null like mymalloc; it counts as a request as mymalloc's do. Spellings are
    // most of the pool, and packed byte by byte they take a quarter less memory
    // (and so fewer pages to fault and zero) than in pieces rounded up to 8.
    char* myspelling(unsigned int size);

    FaultKnob faults;

private:
    static constexpr int32_t BLOCKSIZE = 4088;
    char* newblock(std::size_t size);
    // Takes `n` bytes after `pad` bytes of the current block, or of a new block
    // when the current one has too few.
    char* carve(std::size_t n, std::size_t pad);

    int32_t bytesleft_ = 0;
    char* nextspace_ = nullptr;
    std::vector<void*> blocks_;  // blocks of their own, from the system allocator
    // Blocks are cut from huge pages (see newblock); the page blocks are cut from.
    std::vector<std::unique_ptr<HugePageMemory>> pages_;
    std::size_t pageleft_ = 0;
    char* pagespace_ = nullptr;
};
