#include <gtest/gtest.h>

#include <memory>
#include <vector>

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

// A demand that rises by one at a time grows the pool in a few steps, not one per new peak.
TEST(ReferencePool, GrowsByHalfWhenEveryEntryIsInUse) {
    eng::World world;
    int growths = 0;
    std::size_t size = 0;
    for (int demand = 1; demand <= 100; ++demand) {
        std::vector<std::shared_ptr<Args>> held;
        for (int i = 0; i < demand; ++i) held.push_back(fw::ReferencePool::Acquire<Args>());
        for (std::size_t i = 0; i < held.size(); ++i)
            for (std::size_t j = i + 1; j < held.size(); ++j) ASSERT_NE(held[i], held[j]) << "handed out twice";
        if (fw::ReferencePool::Size<Args>() != size) ++growths;
        size = fw::ReferencePool::Size<Args>();
        EXPECT_GE(size, static_cast<std::size_t>(demand));
    }
    EXPECT_LE(growths, 12);
    EXPECT_LE(size, 150u);
}
