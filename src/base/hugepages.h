// Memory in huge pages, for the table and the pool. Lines land in random slots,
// and a chain leads to entries scattered over the pool, so with small pages nearly
// every line of a large table costs a TLB miss.
#pragma once

#include <cstddef>

// The size of one huge page.
constexpr std::size_t HUGEPAGE = std::size_t{2} << 20;

class HugePageMemory {
public:
    // `bytes` of zero-filled memory starting on a huge page boundary; none (a null
    // data()) when the size is below one huge page or the system cannot map it.
    // The length is not rounded up to a huge page, so the end takes small pages and
    // the table costs no more memory than an ordinary allocation.
    explicit HugePageMemory(std::size_t bytes);
    ~HugePageMemory();
    HugePageMemory(const HugePageMemory&) = delete;
    HugePageMemory& operator=(const HugePageMemory&) = delete;

    void* data() const { return data_; }

private:
    void* data_ = nullptr;
    std::size_t length_ = 0;
};
