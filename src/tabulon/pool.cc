// Storage pool for word texts and chain entries: pieces carved from large blocks,
// with no per-piece bookkeeping and no reuse, since all of it lives to the end.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "tabulon.h"

namespace {
constexpr int32_t BLOCKSIZE = 4088;
int32_t bytesleft = 0;
char* nextspace = nullptr;
// Every block taken, so a reset can give them back (the run itself never does).
std::vector<void*> blocks;
// Requests left until the one made to fail; 0: none.
int failcountdown = 0;

// True for the request the test hook makes fail.
bool failnow() {
    if (failcountdown == 0)
        return false;
    return --failcountdown == 0;
}
}  // namespace

void* mymalloc(unsigned int size) {
    if (failnow()) {
        bytesleft = 0;
        return nullptr;
    }
    std::size_t n = size < 4 ? 4 : size;
    n = (n + 7) & ~static_cast<std::size_t>(7);
    if (static_cast<std::size_t>(bytesleft) < n) {
        std::size_t blocksize = n > static_cast<std::size_t>(BLOCKSIZE) ? n : BLOCKSIZE;
        char* block = static_cast<char*>(std::malloc(blocksize));
        if (block == nullptr) {
            bytesleft = 0;
            return nullptr;
        }
        blocks.push_back(block);
        bytesleft = static_cast<int32_t>(blocksize);
        nextspace = block;
    }
    void* piece = nextspace;
    nextspace += n;
    bytesleft -= static_cast<int32_t>(n);
    return piece;
}

// A piece made smaller receives only the bytes it holds.
void* myrealloc(void* ptr, unsigned int size, unsigned int oldsize) {
    void* piece = mymalloc(size);
    if (piece != nullptr)
        std::memcpy(piece, ptr, oldsize < size ? oldsize : size);
    return piece;
}

void myfree(void*) {}

void setpoolfailure(int n) {
    failcountdown = n > 0 ? n : 0;
}

void resetpool() {
    for (void* b : blocks)
        std::free(b);
    blocks.clear();
    bytesleft = 0;
    nextspace = nullptr;
    failcountdown = 0;
}
