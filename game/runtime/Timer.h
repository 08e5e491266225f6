#pragma once
#include <cstdint>
#include <functional>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace Korvane {

/// What a timer calls: its owner object, or null when none was given.
using TimerCallback = std::function<void(eng::Object* obj)>;

/// One pooled timer, owned by `TimerManager`; callers reach it through a `TimerHandle`.
/// Counts `delay` seconds (scaled, unscaled, or fixed steps) or `delay` frames, then calls
/// `func`; once (`one_shot`) or every interval. A repeating time timer carries its overshoot
/// into the next interval and fires at most once per pass, so it catches up over the
/// following passes after a long frame.
class Timer {
public:
    TimerCallback func;               ///< empty means dead
    eng::Ref<eng::Object> obj;        ///< the owner passed to `func`; weak
    float delay = 0.f;                ///< seconds, or frames with `use_frame`
    bool one_shot = false;
    bool use_frame = false;
    bool unscaled = false;
    bool started = false;
    float left = 0.f;                 ///< seconds left in the current interval
    bool over = false;
    bool obj_not_nil = false;         ///< an owner was given at set-up
    int32_t start_frame_count = 0;    ///< frame number at which the current interval began

    /// Sets the timer up for a new caller (not started).
    void Setup(float delay, TimerCallback func, eng::Object* obj, bool one_shot, bool use_frame, bool unscaled);

    /// Starts counting a fresh interval; an over timer refuses with a report line.
    void Start();
    /// Stops counting, keeping the time left.
    void Pause() { started = false; }
    /// Counts on from where `Pause` left it.
    void Resume() { started = true; }
    /// Makes the timer over: it never fires again and is recycled at the end of the pass.
    void Stop();
    /// Restarts the current interval.
    void Reset();
    bool IsOver() const { return !func || over; }

    /// One pass (TimerManager only). `is_fixed` in the fixed-step pass.
    void Update(bool is_fixed);

    /// Bumped each time the timer is recycled; handles of earlier callers go stale.
    uint32_t Generation() const { return m_generation; }

private:
    friend class TimerManager;
    uint32_t m_generation = 1;
    bool m_calling = false;      // inside `func`
    bool m_stopPending = false;  // stopped from inside `func`
};

}  // namespace Korvane
