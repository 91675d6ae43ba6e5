/*
 * Replaces the global operator new and delete with versions over malloc, aligned_alloc and free,
 * and counts each allocation in a program-wide atomic and in a counter of the calling thread.
 * Deletes do not lower the counts, so a caller reads them before and after a stretch and
 * subtracts.
 */
#include "bench/core/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<std::uint64_t> allocations{0};
thread_local std::uint64_t threadAllocations = 0;

void Count() {
    allocations.fetch_add(1, std::memory_order_relaxed);
    ++threadAllocations;
}
}  // namespace

std::uint64_t HeapAllocations() {
    return allocations.load(std::memory_order_relaxed);
}

std::uint64_t ThisThreadHeapAllocations() {
    return threadAllocations;
}

void* operator new(std::size_t size) {
    Count();
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

void* operator new[](std::size_t size) {
    return operator new(size);
}

void* operator new(std::size_t size, std::align_val_t align) {
    Count();
    const std::size_t a = std::size_t(align);
    // aligned_alloc wants a multiple of the alignment: 40 bytes at alignment 32 become 64.
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a))
        return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
