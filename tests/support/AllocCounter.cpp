#include "tests/support/AllocCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

#include <SDL2/SDL_stdinc.h>
#include <bullet/LinearMath/btAlignedAllocator.h>
#include <recastnavigation/DetourAlloc.h>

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

// The libraries on the frame path that allocate with malloc rather than operator new take
// allocator hooks; each is routed through the counter. The references are weak, so an
// executable that does not link a library leaves its hook null and never loads it.
void* CountedMalloc(std::size_t size) noexcept {
    Count();
    return std::malloc(size == 0 ? 1 : size);
}
void* CountedCalloc(std::size_t count, std::size_t size) noexcept {
    Count();
    return std::calloc(count, size);
}
void* CountedRealloc(void* p, std::size_t size) noexcept {
    Count();
    return std::realloc(p, size);
}
void CountedFree(void* p) noexcept { std::free(p); }
void* DetourAlloc(std::size_t size, dtAllocHint) { return CountedMalloc(size); }
void* BulletAlloc(std::size_t size) { return CountedMalloc(size); }
void BulletFree(void* p) { std::free(p); }

}  // namespace

void btAlignedAllocSetCustom(btAllocFunc* allocFunc, btFreeFunc* freeFunc) __attribute__((weak));
void dtAllocSetCustom(dtAllocFunc* allocFunc, dtFreeFunc* freeFunc) __attribute__((weak));
extern "C" int SDL_SetMemoryFunctions(SDL_malloc_func, SDL_calloc_func, SDL_realloc_func, SDL_free_func)
    __attribute__((weak));

namespace {

// Installed before main, ahead of the libraries' first allocation. Bullet's aligned allocator
// is built on its plain one, so one hook covers both.
const bool g_libraryHooks = [] {
    if (btAlignedAllocSetCustom) btAlignedAllocSetCustom(&BulletAlloc, &BulletFree);
    if (dtAllocSetCustom) dtAllocSetCustom(&DetourAlloc, &CountedFree);
    if (SDL_SetMemoryFunctions) SDL_SetMemoryFunctions(&CountedMalloc, &CountedCalloc, &CountedRealloc, &CountedFree);
    return true;
}();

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
