#include "base/growmemory.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>


namespace {

std::size_t pageround(std::size_t n) {
    auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    return (n + page - 1) / page * page;
}

// `len` bytes of zero-filled memory, on a huge page boundary when the length is at
// least one huge page; reserved only (MAP_NORESERVE), so untouched pages are free.
void* mapblock(std::size_t len) {
    int flags = MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE;
    if (len < HUGEPAGE) {
        void* p = mmap(nullptr, len, PROT_READ | PROT_WRITE, flags, -1, 0);
        return p == MAP_FAILED ? nullptr : p;
    }
    void* p = mmap(nullptr, len + HUGEPAGE, PROT_READ | PROT_WRITE, flags, -1, 0);
    if (p == MAP_FAILED)
        return nullptr;
    auto start = reinterpret_cast<std::uintptr_t>(p);
    std::uintptr_t aligned = (start + HUGEPAGE - 1) & ~(HUGEPAGE - 1);
    if (aligned > start)
        munmap(p, aligned - start);
    std::size_t tail = (start + len + HUGEPAGE) - (aligned + len);
    if (tail > 0)
        munmap(reinterpret_cast<void*>(aligned + len), tail);
    return reinterpret_cast<void*>(aligned);
}

}  // namespace

GrowMemory::GrowMemory(std::size_t need, std::size_t room, bool hugepages)
    : hugefrom_(hugepages ? HUGEPAGE : LATEHUGE) {
    std::size_t len = pageround(room > need ? room : need > 0 ? need : 1);
    data_ = mapblock(len);
    if (data_ == nullptr && len > need) {
        // A system that counts reserved memory as used may refuse the room.
        len = pageround(need > 0 ? need : 1);
        data_ = mapblock(len);
    }
    if (data_ != nullptr) {
        length_ = len;
        (void)reserve(need);
    }
}

GrowMemory::~GrowMemory() {
    if (data_ != nullptr)
        munmap(data_, length_);
}

// Huge pages for a block large enough to gain by them: lines land in random slots
// and chains lead to records and spellings anywhere in their blocks, so with small
// pages nearly every access to a large table costs a TLB miss as well.
void GrowMemory::advise() {
    advised_ = true;
#ifdef MADV_HUGEPAGE
    (void)madvise(data_, length_, MADV_HUGEPAGE);
#endif
}

bool GrowMemory::grow(std::size_t bytes) {
    if (data_ == nullptr)
        return false;
    std::size_t len = length_;
    while (len < bytes)
        len *= 2;
    len = pageround(len);
    void* moved = MAP_FAILED;
    if (movealways_) {
        // A copy to a fresh place, the old one unmapped: what a move may do.
        void* fresh = mapblock(len);
        if (fresh != nullptr) {
            std::memcpy(fresh, data_, length_);
            munmap(data_, length_);
            moved = fresh;
        }
    } else {
        // The kernel moves the pages themselves: nothing is copied.
        moved = mremap(data_, length_, len, MREMAP_MAYMOVE);
    }
    if (moved == MAP_FAILED)
        return false;
    data_ = moved;
    length_ = len;
    // The advice moves with the pages; a block not yet advised may be now.
    if (!advised_ && bytes >= hugefrom_)
        advise();
    return true;
}
