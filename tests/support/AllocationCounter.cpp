/*
 * Keeps one process-wide count of heap allocations, fed by countOne() and read by
 * allocationCount(). The build picks the source: AddressSanitizer's hooks, or replacements for
 * malloc and its kin that count and then hand the request to glibc.
 */
#include "AllocationCounter.h"

#include <atomic>
#include <cstddef>

namespace {
std::atomic<uint64_t> allocations{0};
std::atomic<bool> tracing{false};

void countOne() {
    // Relaxed order is enough, as only the number matters and no other data is published through
    // it.
    allocations.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace

uint64_t zvtest::allocationCount() {
    return allocations.load(std::memory_order_relaxed);
}

void zvtest::traceAllocations(bool on) {
    tracing = on;
}

#if defined(__SANITIZE_ADDRESS__)

#include <sanitizer/common_interface_defs.h>

// AddressSanitizer owns malloc and operator new; its hooks see every allocation.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*, size_t),
                                                         void (*)(const volatile void*));

namespace {
void onMalloc(const volatile void*, size_t) {
    countOne();
    // Tracing is switched off while the stack prints, so an allocation made by the printing cannot
    // start another trace without end.
    if (tracing.exchange(false)) {
        __sanitizer_print_stack_trace();
        tracing = true;
    }
}
void onFree(const volatile void*) {}

[[maybe_unused]] const bool hooked =
    __sanitizer_install_malloc_and_free_hooks(onMalloc, onFree) != 0;
}  // namespace

#else

// glibc's own entry points: operator new of libstdc++ ends in malloc, so this counts it too.
extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void* __libc_memalign(size_t, size_t);
void __libc_free(void*);

void* malloc(size_t n) {
    countOne();
    return __libc_malloc(n);
}
void* calloc(size_t n, size_t size) {
    countOne();
    return __libc_calloc(n, size);
}
void* realloc(void* p, size_t n) {
    // Counts each call, even one that changes the size in place.
    countOne();
    return __libc_realloc(p, n);
}
void* memalign(size_t alignment, size_t n) {
    countOne();
    return __libc_memalign(alignment, n);
}
void* aligned_alloc(size_t alignment, size_t n) {
    countOne();
    return __libc_memalign(alignment, n);
}
int posix_memalign(void** out, size_t alignment, size_t n) {
    countOne();
    void* p = __libc_memalign(alignment, n);
    // The function reports failure by its return value, leaving *out as it was.
    if (!p) return 12;  // ENOMEM
    *out = p;
    return 0;
}
void free(void* p) {
    __libc_free(p);
}
}

#endif
