#pragma once

#include <functional>

namespace eng {

/// What a routine can `co_await`. Each wait records itself with the routine's scheduler, which
/// resumes the routine in the matching phase of a later pass (see RoutineScheduler).
namespace Wait {

/// Resume once scaled time (TimeState::time) has advanced by at least `seconds` since the wait
/// began, checked in later frames only. With time scale 0 it never resumes. <= 0 means next frame.
struct Seconds { float seconds; };

/// Like Seconds, but in unscaled time (TimeState::unscaledTime); runs on while the game is paused.
struct RealSeconds { float seconds; };

/// Resume in the next frame's routine pass.
struct Frame {};

/// Resume at the end of the current frame (after rendering). Begun inside the end-of-frame pass
/// itself, it resumes at the end of the next frame.
struct FrameEnd {};

/// Resume after the next fixed (physics) step.
struct FixedStep {};

/// Resume in the first later frame in which `predicate` returns true. An empty predicate counts
/// as satisfied. It is called once per frame while waiting, so it must be cheap.
struct Until { std::function<bool()> predicate; };

/// Resume in the first later frame in which `predicate` returns false. An empty predicate counts
/// as false.
struct While { std::function<bool()> predicate; };

}  // namespace Wait

/// An operation a routine can wait on: `co_await op` (by reference) or `co_await &op` (a null
/// pointer continues at once). IsDone() is polled once per later frame; the operation must
/// outlive the wait.
struct Awaitable {
    virtual ~Awaitable() = default;
    /// True once the routine waiting on this may continue.
    virtual bool IsDone() const = 0;
};

}  // namespace eng
