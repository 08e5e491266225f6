#include "tests/support/AllocCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define KORVANE_COUNT_ALLOCATIONS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KORVANE_COUNT_ALLOCATIONS 0
#endif
#endif
#ifndef KORVANE_COUNT_ALLOCATIONS
#define KORVANE_COUNT_ALLOCATIONS 1
#endif

namespace {
// Constant-initialised, so reading them from operator new never runs a TLS initialiser.
constinit thread_local std::size_t t_allocations = 0;
constinit std::atomic<std::size_t> g_allocations{0};
}  // namespace

namespace testsupport {

bool AllocationCountingAvailable() { return KORVANE_COUNT_ALLOCATIONS != 0; }

std::size_t AllocationCount() { return g_allocations.load(std::memory_order_relaxed); }

AllocationScope::AllocationScope() : m_start(t_allocations) {}

std::size_t AllocationScope::Count() const { return t_allocations - m_start; }

}  // namespace testsupport

#if KORVANE_COUNT_ALLOCATIONS
namespace {

void Count() {
    ++t_allocations;
    g_allocations.fetch_add(1, std::memory_order_relaxed);
}

void* RawAlloc(std::size_t size, std::size_t alignment) {
    if (size == 0) size = 1;
    if (alignment <= alignof(std::max_align_t)) return std::malloc(size);
    // posix_memalign wants a power of two that is a multiple of sizeof(void*).
    if (alignment < sizeof(void*)) alignment = sizeof(void*);
    void* p = nullptr;
    return posix_memalign(&p, alignment, size) == 0 ? p : nullptr;
}

// The throwing forms: retry through the new-handler as the standard allocator does.
void* Allocate(std::size_t size, std::size_t alignment) {
    Count();
    for (;;) {
        if (void* p = RawAlloc(size, alignment)) return p;
        std::new_handler handler = std::get_new_handler();
        if (!handler) throw std::bad_alloc();
        handler();
    }
}

void* AllocateNoThrow(std::size_t size, std::size_t alignment) noexcept {
    Count();
    for (;;) {
        if (void* p = RawAlloc(size, alignment)) return p;
        std::new_handler handler = std::get_new_handler();
        if (!handler) return nullptr;
        try {
            handler();
        } catch (...) {
            return nullptr;
        }
    }
}

constexpr std::size_t kDefault = alignof(std::max_align_t);

std::size_t Align(std::align_val_t a) { return static_cast<std::size_t>(a); }

}  // namespace

// Every form is replaced, so no pointer from one allocator reaches another's delete.
void* operator new(std::size_t size) { return Allocate(size, kDefault); }
void* operator new[](std::size_t size) { return Allocate(size, kDefault); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return AllocateNoThrow(size, kDefault); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return AllocateNoThrow(size, kDefault); }
void* operator new(std::size_t size, std::align_val_t a) { return Allocate(size, Align(a)); }
void* operator new[](std::size_t size, std::align_val_t a) { return Allocate(size, Align(a)); }
void* operator new(std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
    return AllocateNoThrow(size, Align(a));
}
void* operator new[](std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
    return AllocateNoThrow(size, Align(a));
}

void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
#endif
