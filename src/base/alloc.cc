#include "base/alloc.h"

#include <cstdlib>

namespace tabulon {

void* Allocator::checked(void* p) {
    if (p == nullptr) {
        outofmemory_();
        // outofmemory ends the run; should it ever return, nothing is handed out.
        std::abort();
    }
    return p;
}

void* Allocator::allocate(std::size_t size) {
    return checked(faults.failnow() ? nullptr : std::malloc(size));
}

void* Allocator::reallocate(void* p, std::size_t size) {
    return checked(faults.failnow() ? nullptr : std::realloc(p, size));
}

void FreeDeleter::operator()(void* p) const {
    std::free(p);
}

}  // namespace tabulon
