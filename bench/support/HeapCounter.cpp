/*
 * Replaces malloc, calloc and realloc with versions that raise one shared counter and forward to
 * glibc, so subtracting two readings gives the allocations made in between.
 */
#include "support/HeapCounter.h"

#include <atomic>
#include <cstddef>

// Counts, then hands over to glibc's own allocator.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);
}

namespace {
// Constant-initialised, so allocations made during static construction, before main, are counted
// too.
std::atomic<long long> gAllocations{0};
}

extern "C" void* malloc(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}
extern "C" void* calloc(std::size_t count, std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(count, size);
}
extern "C" void* realloc(void* block, std::size_t size) {
    // A resize counts as one allocation even if the block stays where it is.
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(block, size);
}

namespace benchsupport {
long long HeapAllocations() { return gAllocations.load(std::memory_order_relaxed); }
}  // namespace benchsupport
