// The world clock: the running sums of frame times.

#include <gtest/gtest.h>

#include "engine/core/World.h"

TEST(Clock, AMillionFramesSumToTheirExactGameTime) {
    eng::World world;
    constexpr int kFrames = 1'000'000;
    const float dt = 1.f / 60.f;
    for (int i = 0; i < kFrames; ++i) world.Step(dt);
    const eng::TimeState& clock = world.Clock();
    const double exact = static_cast<double>(dt) * kFrames;  // 16666.67 s (a float sum gets 16626)
    EXPECT_NEAR(clock.time, exact, 1e-6 * exact);
    EXPECT_NEAR(clock.unscaledTime, exact, 1e-6 * exact);
    EXPECT_NEAR(clock.fixedTime, exact, 0.02 + 1e-6 * exact) << "physics steps keep pace with the frames";
    EXPECT_EQ(clock.frameCount, kFrames);
    EXPECT_FLOAT_EQ(eng::Time::GetTime(), static_cast<float>(exact)) << "the facade rounds the double sum";
}
