#include "base/hugepages.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace {

#ifdef MADV_HUGEPAGE
// `len` bytes of zero-filled memory that start on a huge page boundary, or null:
// mapped with a huge page to spare, then trimmed at both ends.
void* mapaligned(std::size_t len) {
    void* p = mmap(nullptr, len + HUGEPAGE, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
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
#endif

}  // namespace

HugePageMemory::HugePageMemory(std::size_t bytes) {
#ifdef MADV_HUGEPAGE
    if (bytes < HUGEPAGE)
        return;
    auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    std::size_t len = (bytes + page - 1) / page * page;
    data_ = mapaligned(len);
    if (data_ == nullptr)
        return;
    (void)madvise(data_, len, MADV_HUGEPAGE);
    length_ = len;
#else
    (void)bytes;
#endif
}

HugePageMemory::~HugePageMemory() {
    if (data_ != nullptr)
        munmap(data_, length_);
}
