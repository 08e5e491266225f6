/*
 * Turns the gaps between successive ticks into bucket counts and answers percentile queries by
 * walking those counts from the shortest gap up.
 */
#include "app/FrameClock.h"

#include <algorithm>
#include <cmath>

namespace korvane_app {

void FrameClock::Tick(std::chrono::steady_clock::time_point now) {
    if (m_started) {
        const double ms = std::chrono::duration<double, std::milli>(now - m_last).count();
        const int bucket = std::clamp(static_cast<int>(ms / kBucketMs), 0, kBuckets - 1);
        ++m_buckets[static_cast<std::size_t>(bucket)];
        ++m_count;
    }
    m_started = true;
    m_last = now;
}

double FrameClock::PercentileMs(double fraction) const {
    if (m_count == 0) return 0.0;
    // With 3 frames and a fraction of 0.5, wanted is ceil(1.5) = 2, so the walk ends in the bucket
    // that holds the second-shortest frame.
    const auto wanted = static_cast<std::uint64_t>(std::ceil(std::clamp(fraction, 0.0, 1.0) * static_cast<double>(m_count)));
    std::uint64_t seen = 0;
    for (int i = 0; i < kBuckets; ++i) {
        seen += m_buckets[static_cast<std::size_t>(i)];
        if (seen >= std::max<std::uint64_t>(wanted, 1)) return static_cast<double>(i + 1) * kBucketMs;
    }
    return kBuckets * kBucketMs;
}

}  // namespace korvane_app
