#include <gtest/gtest.h>

#include <LinearMath/btAlignedAllocator.h>

#include "tests/support/AllocCounter.h"

namespace {

// Bullet allocates through its own hook, not operator new: the counter must see it, or a
// physics step that allocates would pass for allocation-free.
TEST(AllocCounterHooks, BulletAllocationsAreCounted) {
    if (!testsupport::AllocationCountingAvailable()) GTEST_SKIP() << "allocation counting is off in this build";
    testsupport::AllocationScope scope;
    void* aligned = btAlignedAlloc(100, 16);
    ASSERT_NE(aligned, nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(aligned) % 16, 0u);
    btAlignedFree(aligned);
    EXPECT_EQ(scope.Count(), 1u);
}

}  // namespace
