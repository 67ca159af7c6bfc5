/*
 * Puts counting versions of the C library's allocation functions in front of glibc's own, which
 * still do the work. One process-wide counter feeds everything: a benchmark reads it before its
 * timed loop, and the report afterwards takes the difference. Memory from these functions is
 * released through the matching glibc call, so the whole family has to be replaced together.
 */
#include "bench/native/HeapAllocations.h"

#include <errno.h>
#include <malloc.h>
#include <stdlib.h>

#include <atomic>

#include "host/CRuntime.h"

// glibc's own allocator, under the names it exports for replacements of
// malloc to call.
extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* memory, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void* __libc_valloc(size_t size);
void* __libc_pvalloc(size_t size);
void __libc_free(void* memory);
}

namespace {

// Initialized as a constant, so it is ready even for allocations made before main. Only the total
// matters, so relaxed order is enough.
std::atomic<unsigned long long> allocations{0};

void Count() { allocations.fetch_add(1, std::memory_order_relaxed); }

}  // namespace

unsigned long long HeapAllocations() { return allocations.load(std::memory_order_relaxed); }

void ReportNoAllocations(benchmark::State& state, unsigned long long before) {
    const unsigned long long made = HeapAllocations() - before;
    state.counters["allocs/call"] =
        benchmark::Counter(static_cast<double>(made), benchmark::Counter::kAvgIterations);
    if (made != 0) state.SkipWithError("heap allocations in the timed loop; there must be none");
}

void BenchHeapCountSelfCheck(benchmark::State& state) {
    const unsigned long long before = HeapAllocations();
    // Without DoNotOptimize the compiler may drop an allocation that is freed unused, and the
    // count would fall short.
    for (auto _ : state) {
        int* object = new int(1);
        void* block = malloc(16);
        void* instance = ModuleAllocate(32);
        benchmark::DoNotOptimize(object);
        benchmark::DoNotOptimize(block);
        benchmark::DoNotOptimize(instance);
        ModuleFree(instance);
        free(block);
        delete object;
    }
    const unsigned long long made = HeapAllocations() - before;
    state.counters["allocs/call"] =
        benchmark::Counter(static_cast<double>(made), benchmark::Counter::kAvgIterations);
    // 1000 iterations must give exactly 3000; an extra allocation fails just as a missed one does.
    if (made != 3 * static_cast<unsigned long long>(state.iterations()))
        state.SkipWithError("the heap count misses allocations");
}

// ---- the replacements ------------------------------------------------------

extern "C" {

void* malloc(size_t size) noexcept {
    Count();
    return __libc_malloc(size);
}

void* calloc(size_t count, size_t size) noexcept {
    Count();
    return __libc_calloc(count, size);
}

// Counts as one allocation even if the block is resized where it is.
void* realloc(void* memory, size_t size) noexcept {
    Count();
    return __libc_realloc(memory, size);
}

void free(void* memory) noexcept { __libc_free(memory); }

void* memalign(size_t alignment, size_t size) noexcept {
    Count();
    return __libc_memalign(alignment, size);
}

void* aligned_alloc(size_t alignment, size_t size) noexcept {
    Count();
    return __libc_memalign(alignment, size);
}

int posix_memalign(void** memory, size_t alignment, size_t size) noexcept {
    // The alignment must be a power of two and a multiple of the pointer size: with 8-byte
    // pointers 4 and 24 are refused, 16 passes. A refused request is not counted.
    if (alignment == 0 || alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0)
        return EINVAL;
    Count();
    void* block = __libc_memalign(alignment, size);
    if (block == nullptr) return ENOMEM;
    *memory = block;
    return 0;
}

void* valloc(size_t size) noexcept {
    Count();
    return __libc_valloc(size);
}

void* pvalloc(size_t size) noexcept {
    Count();
    return __libc_pvalloc(size);
}

}  // extern "C"
