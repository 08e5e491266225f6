#pragma once
#include <chrono>

namespace eng {

/// Paces a frame loop to at most `fps` frames a second. Before each frame the loop asks how
/// long to wait; the answer keeps frames on a fixed grid of deadlines (so sleeping a little
/// too long one frame is made up the next, and the rate does not drift below the cap), and a
/// loop that fell more than a frame behind starts a new grid instead of rushing to catch up.
/// Pure arithmetic on the times it is given, so it is testable without a clock or a window:
///   FrameLimiter limiter(60);
///   for (;;) { std::this_thread::sleep_for(limiter.Wait(Clock::now())); RunFrame(); }
class FrameLimiter {
public:
    using Clock = std::chrono::steady_clock;

    /// `fps` 0 (or less): no cap, every wait is zero.
    explicit FrameLimiter(int fps);

    /// How long to wait, from `now`, before the next frame may begin.
    Clock::duration Wait(Clock::time_point now);

    int Fps() const { return m_fps; }
    Clock::duration Period() const { return m_period; }

private:
    int m_fps;
    Clock::duration m_period{};
    Clock::time_point m_next{};  // deadline of the next frame; epoch until the first call
    bool m_started = false;
};

}  // namespace eng
