#pragma once
#include <cstdint>
#include <functional>

#include "packages/tween/Ease.h"

namespace pkg {

/// How a tween with more than one cycle repeats: from the start again, or back and forth.
enum class LoopMode { Restart, PingPong };

/// How rotation tweens travel: `Shortest` blends the rotations along the shortest arc;
/// `Euler` blends the Euler angles themselves (from the current ones, as read, to the given
/// ones), so a turn of 360 degrees or more is a full spin.
enum class RotateMode { Shortest, Euler };

/// Handle to one running tween of a TweenSystem (system serial, slot, generation). Copies are
/// cheap and refer to the same tween. Once the tween has ended — completed, finished early,
/// cancelled, or its target destroyed — the handle is dead: `IsFinished()` is true and every
/// other call does nothing. A default-constructed handle is dead too.
///
/// The chain setters return the handle, so a tween is configured where it is made:
///   Tweens::Move(t, point, 0.5f).WithEase(Ease::Linear).WhenDone([&] { ... });
class Tween {
public:
    Tween() = default;

    /// Curve applied to each cycle (default OutQuad).
    Tween WithEase(Ease ease) const;
    /// Plays `cycles` cycles in all (-1: forever; 0 or 1: once). With PingPong the odd cycles play
    /// backwards, so an even count ends where the tween began.
    Tween Repeat(int cycles, LoopMode mode = LoopMode::Restart) const;
    /// Runs once when the tween reaches its end or is finished with `Finish`; not on `Cancel`
    /// or when its target is destroyed. Replaces an earlier completion.
    Tween WhenDone(std::function<void()> completion) const;
    /// Runs after every step that moved the value, the last one included.
    Tween EachStep(std::function<void()> step) const;
    /// Advances in real time instead of scaled time (default: scaled, so time scale 0 freezes it).
    Tween UseUnscaledTime(bool unscaled = true) const;

    /// True once the tween no longer runs, for whatever reason, and for an empty handle.
    bool IsFinished() const;
    bool IsRunning() const { return !IsFinished(); }
    /// Jumps to the end value (the end of the last cycle) and runs the completion. Once only.
    void Finish() const;
    /// Stops where it is; the completion does not run.
    void Cancel() const;

    friend bool operator==(const Tween&, const Tween&) = default;

private:
    friend class TweenSystem;
    Tween(std::uint32_t system, std::uint32_t slot, std::uint32_t generation)
        : m_system(system), m_slot(slot), m_generation(generation) {}

    std::uint32_t m_system = 0;
    std::uint32_t m_slot = 0;
    std::uint32_t m_generation = 0;
};

}  // namespace pkg
