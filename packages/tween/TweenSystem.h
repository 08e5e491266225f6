#pragma once

// Tweens: values that move from a start to an end over a duration, on an easing curve.
//
// The TweenSystem owns every tween of one world in a pool of slots and advances them in the
// world's tween phase (AfterUpdate, phase 6, after navigation and animation: systems ordered
// below kOrder), by the frame's scaled delta (or the real delta for UseUnscaledTime tweens).
// Per tween and step:
//   - a tween whose target object is gone ends quietly: no step callback, no completion;
//   - the cycle time advances; past the last cycle the end value is applied, EachStep runs,
//     then WhenDone, and the slot is freed;
//   - otherwise the eased value is applied, then EachStep runs.
// Start values are read when the tween is made. A tween made during Update takes its first
// step in the same frame; one made inside a tween callback takes it in the next frame.
//
// Handles (`Tween`) carry a slot generation: freeing a slot bumps it, so stale handles read
// as finished and do nothing. Slots freed while callbacks run are only recycled once the
// outermost step returns, so a callback can cancel, finish or create tweens freely. The pool
// grows when it runs out and never shrinks; running tweens allocate nothing per frame.

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/core/WorldSystem.h"
#include "packages/tween/Tween.h"
#include "packages/tween/TweenValue.h"

namespace eng {
class Transform;
class World;
}  // namespace eng

namespace pkg {

class TweenSystem final : public eng::WorldSystem {
public:
    /// Phase-6 order: after navigation and animation, before the camera shaker.
    static constexpr int kOrder = 200;

    /// `capacity` slots are made up front, so that many tweens never allocate a slot.
    explicit TweenSystem(std::size_t capacity = 64);
    ~TweenSystem() override;
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    int Order() const override { return kOrder; }
    void AfterUpdate(eng::World& world) override;

    /// Advances every running tween. [Units: s] AfterUpdate passes the frame's deltas.
    void Advance(float scaledDelta, float unscaledDelta);

    /// Moves `target` to the world point `to`. [Units: duration in s; <= 0 ends on the first step]
    Tween Move(eng::Transform& target, eng::Vector3 to, float duration);
    /// Turns `target` to the world Euler angles (degrees).
    Tween Rotate(eng::Transform& target, eng::Vector3 worldEuler, float duration, RotateMode mode);
    /// Turns `target` to the local Euler angles (degrees).
    Tween LocalRotate(eng::Transform& target, eng::Vector3 localEuler, float duration, RotateMode mode);
    /// Turns `target` to face the world point (rotation fixed when the tween is made).
    Tween LookAt(eng::Transform& target, eng::Vector3 worldPoint, float duration);
    /// Blends `count` channels from `from` to `to`, handing each step's value to `apply`. With a
    /// target the tween ends quietly once the target is gone, and CancelAll(target) reaches it.
    Tween Value(TweenChannels from, TweenChannels to, int count, std::function<void(const TweenChannels&)> apply,
                float duration, eng::Object* target);

    /// Cancels every tween whose target is `target` or a component of it. Null does nothing.
    void CancelAll(const eng::Object* target);
    /// Tweens currently running.
    std::size_t RunningCount() const { return m_running; }

private:
    friend class Tween;
    enum class Kind : std::uint8_t { Position, Rotation, LocalRotation, Value };

    struct Slot {
        std::uint32_t generation = 1;
        bool running = false;
        Kind kind = Kind::Value;
        Ease ease = kDefaultEase;
        LoopMode loopMode = LoopMode::Restart;
        bool unscaled = false;
        bool eulerPath = false;   // rotation kinds: blend Euler angles instead of rotations
        bool hasTarget = false;
        std::uint32_t bornInPass = 0;
        int cycles = 1;           // -1: forever
        int cycle = 0;            // forever: only the parity is kept
        float cycleTime = 0.f;
        float duration = 0.f;
        int count = 0;
        TweenChannels from, to;
        eng::Ref<eng::Object> target;
        eng::Ref<eng::Object> owner;  // the target's game object when the target is a component
        std::function<void(const TweenChannels&)> apply;
        std::function<void()> onStep;
        std::function<void()> onDone;
    };

    static TweenSystem* FromSerial(std::uint32_t serial);
    Slot* Resolve(const Tween& handle);

    Tween Make(Kind kind, eng::Object* target, float duration);
    Tween MakeRotation(Kind kind, eng::Transform& target, eng::Quaternion goal, eng::Vector3 goalEuler,
                       float duration, RotateMode mode);
    void Step(std::uint32_t index, float delta);
    void Complete(std::uint32_t index);
    void Apply(Slot& slot, float progress);
    float Progress(const Slot& slot) const;
    float FinalProgress(const Slot& slot) const;
    bool TargetGone(const Slot& slot) const;
    bool Alive(std::uint32_t index, std::uint32_t generation) const;
    void Release(std::uint32_t index);
    void Clear(Slot& slot);
    void AddSlots(std::size_t count);
    void EndBusy();

    std::uint32_t m_serial;
    std::deque<Slot> m_slots;  // a deque: growing never moves a slot under a running callback
    std::vector<std::uint32_t> m_free;
    std::vector<std::uint32_t> m_pendingFree;
    std::size_t m_running = 0;
    int m_busy = 0;            // depth of steps and callbacks in progress
    std::uint32_t m_pass = 0;  // current Advance pass (0: none)
    bool m_advancing = false;
};

}  // namespace pkg
