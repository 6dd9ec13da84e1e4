/*
 * Replaces the global operator new and operator delete, so that an allocation made through new
 * adds one to a shared atomic counter before memory is asked from the C heap. The throwing and
 * nothrow forms share the same two helpers and differ in what a failure gives: std::bad_alloc or
 * null. Deletes leave the counter alone, so it tells allocations made, not blocks still held.
 */
#include "AllocCounter.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<uint64_t> allocations{0};

void* allocate(std::size_t n) noexcept {
    allocations.fetch_add(1, std::memory_order_relaxed);
    // A successful new must return a non-null pointer even for zero bytes, while malloc(0) may
    // return null, which orThrow would take for a failure.
    return std::malloc(n ? n : 1);
}

void* allocateAligned(std::size_t n, std::align_val_t al) noexcept {
    allocations.fetch_add(1, std::memory_order_relaxed);
    // With n = 10 and al = 64 the size becomes (10 + 63) / 64 * 64 = 64; 65 bytes become 128.
    const std::size_t a = std::max(sizeof(void*), std::size_t(al));
    // aligned_alloc wants the size to be a multiple of the alignment.
    return std::aligned_alloc(a, ((n ? n : 1) + a - 1) / a * a);
}

void* orThrow(void* p) {
    if (!p) throw std::bad_alloc();
    return p;
}

}  // namespace

namespace bench {
uint64_t allocationCount() {
    return allocations.load(std::memory_order_relaxed);
}
}  // namespace bench

void* operator new(std::size_t n) {
    return orThrow(allocate(n));
}
void* operator new[](std::size_t n) {
    return orThrow(allocate(n));
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    return allocate(n);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    return allocate(n);
}
void* operator new(std::size_t n, std::align_val_t al) {
    return orThrow(allocateAligned(n, al));
}
void* operator new[](std::size_t n, std::align_val_t al) {
    return orThrow(allocateAligned(n, al));
}
void* operator new(std::size_t n, std::align_val_t al, const std::nothrow_t&) noexcept {
    return allocateAligned(n, al);
}
void* operator new[](std::size_t n, std::align_val_t al, const std::nothrow_t&) noexcept {
    return allocateAligned(n, al);
}

// std::free takes blocks from both malloc and aligned_alloc and ignores null, so the forms below
// can drop their size and alignment arguments.
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
