// Allocation with one way for tests to make it fail, and the deleter of what the C
// allocator gave.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <functional>

namespace tabulon {

// The n-th request from now on fails, once, as if memory had run out; 0 (the
// start) makes none fail. Tests reach every out-of-memory path through it.
class FaultKnob {
public:
    void failafter(int n) { countdown_ = n > 0 ? n : 0; }
    // True for the request that is to fail.
    bool failnow() { return countdown_ != 0 && --countdown_ == 0; }

private:
    int countdown_ = 0;
};

// malloc and realloc that never return null: a failure calls `outofmemory`, which
// reports it and ends the run.
class Allocator {
public:
    explicit Allocator(std::function<void()> outofmemory) : outofmemory_(std::move(outofmemory)) {}
    void* allocate(std::size_t size);
    void* reallocate(void* p, std::size_t size);
    FaultKnob faults;

private:
    void* checked(void* p);
    std::function<void()> outofmemory_;
};

// Storage of a standard container from an Allocator, so the container's growth can
// run out of memory, and be made to, like everything else the Allocator hands out.
template <typename T>
struct ContainerAllocator {
    using value_type = T;
    explicit ContainerAllocator(Allocator* a) : alloc(a) {}
    template <typename U>
    ContainerAllocator(const ContainerAllocator<U>& other) : alloc(other.alloc) {}
    T* allocate(std::size_t n) { return static_cast<T*>(alloc->allocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t) { std::free(p); }
    template <typename U>
    bool operator==(const ContainerAllocator<U>& other) const {
        return alloc == other.alloc;
    }
    Allocator* alloc;
};

struct FreeDeleter {
    void operator()(void* p) const;
};

}  // namespace tabulon
