#pragma once

// Heap-allocation counter shared by every test suite and the benchmarks. AllocCounter.cpp
// replaces all global operator new/delete forms with malloc/free-backed versions that bump a
// per-thread counter and a process-wide atomic total, and routes the allocator hooks of the
// libraries that allocate with malloc on the frame path (Bullet's btAlignedAlloc, Detour's
// dtAlloc, SDL) through the same counter. It is linked once into each executable, so no test
// file defines its own replacement. Not counted: the GL driver's own bookkeeping (no hook,
// and nothing of ours to change), and FreeType, which allocates only while rasterising a
// glyph the atlas has not seen. Sanitizer builds keep the sanitizer's allocator
// (its new/delete mismatch checks need it): there nothing is replaced, counting reports itself
// unavailable and the counts stay 0, so callers skip their allocation checks.

#include <cstddef>

namespace testsupport {

/// True when operator new and the library hooks are counted; false in AddressSanitizer builds.
bool AllocationCountingAvailable();

/// Total counted allocations (every form, every thread) since the process started; 0 when
/// counting is unavailable.
std::size_t AllocationCount();

/// Counts the allocations made on the constructing thread while the scope lives.
/// Use it on one thread: allocations on other threads are not seen.
class AllocationScope {
public:
    AllocationScope();
    /// Allocations on this thread since construction; 0 when counting is unavailable.
    std::size_t Count() const;

private:
    std::size_t m_start;
};

}  // namespace testsupport
