#pragma once

// Wall time from one frame's start to the next, kept as a histogram of fixed 0.05 ms buckets
// (frames past the last bucket land in it), so a run of any length records its frames without
// touching the heap, and the report reads percentiles from it at the end.

#include <array>
#include <chrono>
#include <cstdint>

#include "engine/core/WorldSystem.h"

namespace korvane_app {

class FrameClock final : public eng::WorldSystem {
public:
    static constexpr double kBucketMs = 0.05;
    static constexpr int kBuckets = 20000;  // up to a second

    int Order() const override { return -1000; }
    void BeginFrame(eng::World&) override { Tick(std::chrono::steady_clock::now()); }

    /// Counts the frame that ended at `now` (the first call only starts the clock).
    void Tick(std::chrono::steady_clock::time_point now);
    /// Frames counted.
    std::uint64_t Count() const { return m_count; }
    /// The frame time (ms, a bucket's upper edge) that `fraction` of the frames do not exceed;
    /// 0 before two ticks.
    double PercentileMs(double fraction) const;

private:
    std::array<std::uint32_t, kBuckets> m_buckets{};
    std::uint64_t m_count = 0;
    std::chrono::steady_clock::time_point m_last{};
    bool m_started = false;
};

}  // namespace korvane_app
