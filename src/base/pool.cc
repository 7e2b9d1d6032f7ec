#include "base/pool.h"

#include <cstdint>
#include <cstdlib>

namespace {

// Under AddressSanitizer every block is an allocation of its own, so that a piece
// written past its block's end is caught.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool CUTFROMPAGES = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool CUTFROMPAGES = false;
#else
constexpr bool CUTFROMPAGES = true;
#endif
#else
constexpr bool CUTFROMPAGES = true;
#endif

// A pool starts on blocks of its own, four megabytes of them: a huge page is zeroed
// whole when first touched, which costs a small dictionary more than the TLB
// misses that it saves.
constexpr std::size_t FIRSTBLOCKS = 1024;

}  // namespace

Pool::~Pool() {
    for (void* b : blocks_)
        std::free(b);
}

// A block of `size` bytes. Blocks are cut one after the other from huge pages:
// the pool of a large dictionary is reached at random (a chain's entries, the
// spellings in slot order), and in small pages nearly every such access costs a
// TLB miss as well as a cache miss. The first blocks, a block that does not fit in
// what is left of the page, or a page that cannot be had, take an allocation of
// their own.
char* Pool::newblock(std::size_t size) {
    if (CUTFROMPAGES && size <= HUGEPAGE / 8 && blocks_.size() >= FIRSTBLOCKS) {
        if (pageleft_ < size) {
            auto page = std::make_unique<HugePageMemory>(HUGEPAGE);
            if (page->data() != nullptr) {
                pagespace_ = static_cast<char*>(page->data());
                pageleft_ = HUGEPAGE;
                pages_.push_back(std::move(page));
            } else {
                pageleft_ = 0;
            }
        }
        if (pageleft_ >= size) {
            char* block = pagespace_;
            pagespace_ += size;
            pageleft_ -= size;
            return block;
        }
    }
    char* block = static_cast<char*>(std::malloc(size));
    if (block != nullptr)
        blocks_.push_back(block);
    return block;
}

char* Pool::carve(std::size_t n, std::size_t pad) {
    if (static_cast<std::size_t>(bytesleft_) < n + pad) {
        // Kept a multiple of 8, so the blocks cut from a page start aligned.
        std::size_t blocksize = n > static_cast<std::size_t>(BLOCKSIZE) ? (n + 7) & ~std::size_t{7} : BLOCKSIZE;
        char* block = newblock(blocksize);
        if (block == nullptr) {
            bytesleft_ = 0;
            return nullptr;
        }
        bytesleft_ = static_cast<int32_t>(blocksize);
        nextspace_ = block;
        pad = 0;
    }
    char* piece = nextspace_ + pad;
    nextspace_ = piece + n;
    bytesleft_ -= static_cast<int32_t>(n + pad);
    return piece;
}

void* Pool::mymalloc(unsigned int size) {
    if (faults.failnow()) {
        bytesleft_ = 0;
        return nullptr;
    }
    std::size_t n = size < 4 ? 4 : size;
    n = (n + 7) & ~static_cast<std::size_t>(7);
    // A spelling may have left the current block unaligned.
    std::size_t pad = (8 - reinterpret_cast<std::uintptr_t>(nextspace_) % 8) % 8;
    return carve(n, pad);
}

char* Pool::myspelling(unsigned int size) {
    if (faults.failnow()) {
        bytesleft_ = 0;
        return nullptr;
    }
    return carve(size, 0);
}
