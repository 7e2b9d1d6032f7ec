#include "base/growmemory.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace tabulon {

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

// Huge pages for [0, to) of `block`: lines land in random slots and chains lead
// to records and spellings anywhere in their blocks, so with small pages nearly
// every access to a large table costs a TLB miss as well.
void hugepages(void* block, std::size_t to) {
#ifdef MADV_HUGEPAGE
    if (to > 0)
        (void)madvise(block, to, MADV_HUGEPAGE);
#else
    (void)block;
    (void)to;
#endif
}

}  // namespace

GrowMemory::GrowMemory(std::size_t need, std::size_t room, bool hugeneed, std::size_t hugefrom, bool movealways)
    : movealways_(movealways), hugefrom_(hugefrom) {
    std::size_t len = pageround(room > need ? room : need > 0 ? need : 1);
    data_ = mapblock(len);
    if (data_ == nullptr && len > need) {
        // A system that counts reserved memory as used may refuse the room.
        len = pageround(need > 0 ? need : 1);
        data_ = mapblock(len);
    }
    if (data_ == nullptr)
        return;
    length_ = len;
    if (hugeneed) {
        // Only whole huge pages: the end of the need keeps small pages until the
        // block grows past hugefrom, as an allocation of its own size would.
        advised_ = need / HUGEPAGE * HUGEPAGE;
        hugepages(data_, advised_);
    }
    (void)reserve(need);
}

GrowMemory::~GrowMemory() {
    if (data_ != nullptr)
        munmap(data_, length_);
}

// The huge page that byte `bytes` - 1 lies in, and all before it, are advised:
// the next ones become huge pages as they are reached. At most the one huge page
// that the end lies in is zeroed beyond what is used.
void GrowMemory::advise(std::size_t bytes) {
    std::size_t to = (bytes + HUGEPAGE - 1) / HUGEPAGE * HUGEPAGE;
    if (to > length_)
        to = length_;
    hugepages(data_, to);
    advised_ = to;
}

// Advice on part of a block splits it into two mappings, which the system cannot
// move as one; advised whole, they are one again.
void GrowMemory::advisewhole() {
    if (advised_ > 0 && advised_ < length_) {
        hugepages(data_, length_);
        advised_ = length_;
    }
}

bool GrowMemory::grow(std::size_t bytes) {
    if (data_ == nullptr)
        return false;
    std::size_t len = length_;
    while (len < bytes)
        len *= 2;
    len = pageround(len);
    void* moved = MAP_FAILED;
    if (!movealways_) {
        advisewhole();
        // The kernel moves the pages themselves: nothing is copied.
        moved = mremap(data_, length_, len, MREMAP_MAYMOVE);
    }
    if (moved == MAP_FAILED && (movealways_ || errno == EFAULT)) {
        // A copy to a fresh place, the old one unmapped: what a move may do (and,
        // for tests, what every growth does).
        void* fresh = mapblock(len);
        if (fresh != nullptr) {
            std::memcpy(fresh, data_, length_);
            munmap(data_, length_);
            moved = fresh;
            if (advised_ > 0)
                hugepages(fresh, advised_);
        }
    }
    if (moved == MAP_FAILED)
        return false;
    data_ = moved;
    length_ = len;
    if (bytes > advised_ && bytes >= hugefrom_)
        advise(bytes);
    return true;
}

}  // namespace tabulon
