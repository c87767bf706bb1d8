// Counts heap allocations by replacing the global operator new. Include it in exactly one file
// of a benchmark program.
#pragma once

#include <atomic>
#include <cstdlib>
#include <new>

inline std::atomic<long> gAllocationCount{0};

inline long AllocationCount() { return gAllocationCount.load(std::memory_order_relaxed); }

// GCC pairs the inlined malloc with the library's delete and warns; they are ours on both sides.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    gAllocationCount.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
