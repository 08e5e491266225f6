#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "app/FrameClock.h"

using namespace std::chrono_literals;

// Ninety-eight 10 ms frames, one of 40 ms and one far past the last bucket: the median is the
// common frame, the 99th percentile the slow one, the top the last bucket.
TEST(FrameClock, PercentilesComeFromTheFrameTimes) {
    auto clock = std::make_unique<korvane_app::FrameClock>();
    EXPECT_EQ(clock->PercentileMs(0.5), 0.0) << "no frame yet";
    auto t = std::chrono::steady_clock::time_point{} + 1s;
    clock->Tick(t);
    EXPECT_EQ(clock->Count(), 0u) << "the first tick only starts the clock";
    for (int i = 0; i < 98; ++i) clock->Tick(t += 10ms);
    clock->Tick(t += 40ms);
    clock->Tick(t += 5s);
    ASSERT_EQ(clock->Count(), 100u);
    const double bucket = korvane_app::FrameClock::kBucketMs;
    EXPECT_NEAR(clock->PercentileMs(0.5), 10.0, bucket + 1e-9);
    EXPECT_NEAR(clock->PercentileMs(0.99), 40.0, bucket + 1e-9);
    EXPECT_DOUBLE_EQ(clock->PercentileMs(1.0), korvane_app::FrameClock::kBuckets * bucket);
}
