// Zero-filled memory that grows in place where it can and otherwise moves without
// a copy: the records of the table and its spellings each live in one such block,
// so that they are addressed by 32-bit numbers instead of 8-byte pointers. A block
// is reserved larger than its first need; pages that are never touched cost
// neither memory nor the kernel's zeroing.
#pragma once

#include <cstddef>

namespace tabulon {

// The size of one huge page.
constexpr std::size_t HUGEPAGE = std::size_t{2} << 20;

class GrowMemory {
public:
    // A block that holds `need` bytes, reserved for `room` bytes when that can be
    // mapped (none, a null data(), when not even `need` can be). The whole huge
    // pages of the first `need` bytes are huge pages at once when `hugeneed`; past
    // them, huge pages start once the bytes asked for reach `hugefrom` (see
    // reserve). `movealways`, for tests: every reserve moves the block, so that a
    // pointer kept across one reaches unmapped memory.
    GrowMemory(std::size_t need, std::size_t room, bool hugeneed, std::size_t hugefrom, bool movealways = false);
    ~GrowMemory();
    GrowMemory(const GrowMemory&) = delete;
    GrowMemory& operator=(const GrowMemory&) = delete;

    void* data() const { return data_; }
    std::size_t capacity() const { return length_; }
    // Makes the block hold at least `bytes`, moving it when it cannot grow in place
    // (every pointer into it is then stale). False when the memory cannot be had.
    // From `hugefrom` bytes on, the huge page that the end falls in is one too.
    bool reserve(std::size_t bytes) {
        if (bytes <= length_ && !movealways_) {
            if (bytes > advised_ && bytes >= hugefrom_)
                advise(bytes);
            return true;
        }
        return grow(bytes);
    }
    // Below this size a block keeps small pages: a huge page is zeroed whole when
    // first touched, which costs a small input more than the TLB misses it saves.
    static constexpr std::size_t LATEHUGE = std::size_t{4} << 20;

private:
    bool grow(std::size_t bytes);
    void advise(std::size_t bytes);
    void advisewhole();

    void* data_ = nullptr;
    std::size_t length_ = 0;
    bool movealways_;
    std::size_t hugefrom_;
    std::size_t advised_ = 0;  // the bytes from the start that are advised huge pages
};

}  // namespace tabulon
