// Storage pool for word spellings and chained entries: pieces carved from large
// blocks, with no per-piece bookkeeping and no reuse, since all of it lives as
// long as the table. The blocks go back when the pool goes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/alloc.h"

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
    int32_t bytesleft_ = 0;
    char* nextspace_ = nullptr;
    std::vector<void*> blocks_;
};
