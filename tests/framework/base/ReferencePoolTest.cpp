#include <gtest/gtest.h>

#include <memory>

#include "engine/core/World.h"
#include "framework/base/ReferencePool.h"

namespace {

struct Args {
    std::shared_ptr<int> held;  // what a pooled entry may still hold after use
    void Clear() { held.reset(); }
};

}  // namespace

// Pools belong to a world: entries and what they last held never reach another run, and go
// with their world.
TEST(ReferencePool, EachWorldHasItsOwnEntries) {
    auto payload = std::make_shared<int>(7);
    auto first = std::make_unique<eng::World>();
    Args* firstEntry = nullptr;
    {
        auto args = fw::ReferencePool::Acquire<Args>();
        args->held = payload;
        firstEntry = args.get();
    }
    EXPECT_EQ(fw::ReferencePool::Acquire<Args>().get(), firstEntry) << "reused in the same world";
    EXPECT_EQ(fw::ReferencePool::Size<Args>(), 1u);

    {
        eng::World second;
        EXPECT_EQ(fw::ReferencePool::Size<Args>(), 0u);
        EXPECT_NE(fw::ReferencePool::Acquire<Args>().get(), firstEntry);
        EXPECT_EQ(fw::ReferencePool::Size<Args>(), 1u);
    }
    first->MakeCurrent();
    {
        auto args = fw::ReferencePool::Acquire<Args>();
        args->held = payload;
    }
    EXPECT_EQ(payload.use_count(), 2) << "the free entry still holds its last contents";
    first.reset();
    EXPECT_EQ(payload.use_count(), 1) << "gone with its world";

    auto loose = fw::ReferencePool::Acquire<Args>();  // no world: a fresh object, not pooled
    EXPECT_EQ(fw::ReferencePool::Size<Args>(), 0u);
    EXPECT_EQ(loose.use_count(), 1);
}
