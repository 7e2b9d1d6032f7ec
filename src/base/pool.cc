#include "base/pool.h"

#include <cstdlib>

Pool::~Pool() {
    for (void* b : blocks_)
        std::free(b);
}

void* Pool::mymalloc(unsigned int size) {
    if (faults.failnow()) {
        bytesleft_ = 0;
        return nullptr;
    }
    std::size_t n = size < 4 ? 4 : size;
    n = (n + 7) & ~static_cast<std::size_t>(7);
    if (static_cast<std::size_t>(bytesleft_) < n) {
        std::size_t blocksize = n > static_cast<std::size_t>(BLOCKSIZE) ? n : BLOCKSIZE;
        char* block = static_cast<char*>(std::malloc(blocksize));
        if (block == nullptr) {
            bytesleft_ = 0;
            return nullptr;
        }
        blocks_.push_back(block);
        bytesleft_ = static_cast<int32_t>(blocksize);
        nextspace_ = block;
    }
    void* piece = nextspace_;
    nextspace_ += n;
    bytesleft_ -= static_cast<int32_t>(n);
    return piece;
}
