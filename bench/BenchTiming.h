#pragma once
#include <chrono>

namespace bench {

/// Seconds one call of `fn` takes, averaged over enough repetitions to fill `budget` seconds.
/// Used for the in-run baselines that ratio counters divide by.
template <class Fn>
double SecondsPerCall(Fn&& fn, double budget = 0.05) {
    using Clock = std::chrono::steady_clock;
    long reps = 1;
    for (;;) {
        const auto start = Clock::now();
        for (long i = 0; i < reps; ++i) fn();
        const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
        if (elapsed >= budget || reps > (1L << 30)) return elapsed / static_cast<double>(reps);
        reps *= 2;
    }
}

/// Wall time of one block, accumulated across a benchmark's iterations.
class Stopwatch {
public:
    template <class Fn>
    void Time(Fn&& fn) {
        const auto start = std::chrono::steady_clock::now();
        fn();
        m_seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++m_calls;
    }
    double SecondsPerCall() const { return m_calls ? m_seconds / static_cast<double>(m_calls) : 0.0; }

private:
    double m_seconds = 0.0;
    long m_calls = 0;
};

}  // namespace bench
