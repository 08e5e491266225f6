#pragma once
#include <cstdint>

namespace Korvane {

class Timer;

/// A caller's weak handle to a pooled timer. It names one hand-out of the timer: once the
/// timer is recycled (at the end of the pass in which it is found over), or its manager is
/// deleted, the handle goes stale and every operation on it does nothing (`IsOver` is true).
class TimerHandle {
public:
    TimerHandle() = default;

    void Start() const;
    void Pause() const;
    void Resume() const;
    void Stop() const;
    void Reset() const;
    /// True when the timer is dead, over, or no longer this caller's.
    bool IsOver() const;

    /// The timer while this handle is current, else null.
    Timer* Get() const;
    explicit operator bool() const { return Get() != nullptr; }

private:
    friend class TimerManager;
    TimerHandle(Timer* timer, uint32_t generation, uint64_t manager)
        : m_timer(timer), m_generation(generation), m_manager(manager) {}

    Timer* m_timer = nullptr;
    uint32_t m_generation = 0;
    uint64_t m_manager = 0;
};

}  // namespace Korvane
