// An array of plain values that grows at its end without the copy a vector makes:
// its block moves as pages (base/growmemory.h), so a list of millions of items
// never holds its old and its new storage together, and pages it never reaches
// cost nothing.
#pragma once

#include <cstddef>
#include <new>
#include <type_traits>

#include "base/growmemory.h"

namespace tabulon {

template <class T>
class GrowArray {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    GrowArray() : mem_(0, GrowMemory::LATEHUGE, false, GrowMemory::LATEHUGE) {}

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    T& operator[](std::size_t i) { return data()[i]; }
    const T& operator[](std::size_t i) const { return data()[i]; }
    T& back() { return data()[size_ - 1]; }

    void push_back(const T& v) {
        reserve(size_ + 1);
        data()[size_++] = v;
    }
    // `n` values of `v`, in place of what it held.
    void assign(std::size_t n, const T& v) {
        size_ = 0;
        reserve(n);
        for (std::size_t i = 0; i < n; i++)
            data()[i] = v;
        size_ = n;
    }
    void reserve(std::size_t n) {
        if (!mem_.reserve(n * sizeof(T)))
            throw std::bad_alloc();
    }

private:
    T* data() const { return static_cast<T*>(mem_.data()); }

    GrowMemory mem_;
    std::size_t size_ = 0;
};

}  // namespace tabulon
