// Frame pacing, on made-up times: the grid of deadlines, oversleeping, stalls and no cap.

#include <gtest/gtest.h>

#include <chrono>

#include "engine/app/FrameLimiter.h"

namespace {

using namespace std::chrono_literals;
using Clock = eng::FrameLimiter::Clock;

}  // namespace

TEST(FrameLimiter, InstantFramesAreSpacedOnePeriodApartWithoutDrift) {
    eng::FrameLimiter limiter(60);
    Clock::time_point now{};
    EXPECT_EQ(limiter.Wait(now), Clock::duration::zero()) << "the first frame starts at once";
    for (int frame = 1; frame <= 600; ++frame) now += limiter.Wait(now);
    // Ten seconds of frames that take no time: 600 periods, within the rounding of one period.
    EXPECT_NEAR(std::chrono::duration<double>(now.time_since_epoch()).count(), 10.0, 1e-6);
}

TEST(FrameLimiter, OversleepingIsMadeUpByTheNextFrame) {
    eng::FrameLimiter limiter(50);  // 20 ms
    Clock::time_point now{};
    limiter.Wait(now);
    now += 5ms;  // the frame's work
    ASSERT_EQ(limiter.Wait(now), 15ms);
    now += 15ms + 3ms;  // slept 3 ms too long
    EXPECT_EQ(limiter.Wait(now), 17ms) << "the next frame still starts at 40 ms";
    now += 17ms + 25ms;  // a frame longer than a period, but within one of its deadline
    EXPECT_EQ(limiter.Wait(now), Clock::duration::zero());
    EXPECT_EQ(limiter.Wait(now), 15ms) << "back on the grid at 80 ms";
}

TEST(FrameLimiter, AStallStartsANewGridInsteadOfABurst) {
    eng::FrameLimiter limiter(60);
    Clock::time_point now{};
    limiter.Wait(now);
    now += 2s;  // loading, a breakpoint, a dragged window
    EXPECT_EQ(limiter.Wait(now), Clock::duration::zero());
    EXPECT_EQ(limiter.Wait(now), limiter.Period()) << "one frame after the stall, not 119 at once";
}

TEST(FrameLimiter, ZeroIsUncapped) {
    for (int fps : {0, -5}) {
        eng::FrameLimiter limiter(fps);
        EXPECT_EQ(limiter.Fps(), 0);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(limiter.Wait(Clock::time_point{} + i * 1us), Clock::duration::zero());
    }
}
