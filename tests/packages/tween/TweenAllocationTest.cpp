/*
 * Advances a mix of endless and one-shot tweens for 120 frames and checks that this allocates
 * nothing. The tweens are made before the counting scope opens, so their set-up is not measured.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "packages/tween/Tweens.h"
#include "tests/support/AllocCounter.h"

TEST(TweenAllocation, RunningTweensAllocateNothingPerFrame) {
    eng::World world;
    auto& tweens = world.AddSystem<pkg::TweenSystem>();
    std::vector<eng::GameObject*> objects;
    float values[32] = {};
    int steps = 0;
    for (int i = 0; i < 32; ++i) {
        auto* go = eng::GameObject::Create("Box");
        pkg::Tweens::Move(go->GetTransform(), {1, 2, 3}, 0.7f).Repeat(-1, pkg::LoopMode::PingPong);
        pkg::Tweens::Rotate(go->GetTransform(), {0, 180, 0}, 0.9f).Repeat(-1, pkg::LoopMode::Restart);
        float* v = &values[i];
        pkg::Tweens::To<float>([v] { return *v; }, [v](float x) { *v = x; }, 5.f, 0.3f, go)
            .Repeat(-1, pkg::LoopMode::PingPong)
            .EachStep([&steps] { ++steps; });
    }
    // Short one-shot tweens end inside the measured stretch: completion and slot reuse too.
    int done = 0;
    // The durations run from 0.05 to 0.4 s, well inside the 2 s that are measured.
    for (int i = 0; i < 8; ++i)
        pkg::Tweens::To<float>([] { return 0.f; }, [](float) {}, 1.f, 0.05f * (i + 1)).WhenDone([&done] { ++done; });

    std::size_t allocated = 0;
    {
        testsupport::AllocationScope scope;
        for (int frame = 0; frame < 120; ++frame) tweens.Advance(1.f / 60.f, 1.f / 60.f);
        allocated = scope.Count();
    }
    // A build that cannot count would report zero whatever happened, so the check is made just
    // where counting works.
    if (testsupport::AllocationCountingAvailable()) {
        EXPECT_EQ(allocated, 0u);
    }
    EXPECT_EQ(done, 8);
    // Each of the 32 value tweens steps once per frame, 3840 steps in all.
    EXPECT_EQ(steps, 32 * 120);
}
