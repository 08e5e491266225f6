#pragma once

namespace eng {

class World;

/// An engine service that takes part in the frame (physics, navigation, animation, audio,
/// rendering, input, tweens). Systems run in ascending `Order()` within each phase.
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    virtual int Order() const { return 0; }
    /// Phase 1: poll input and window events.
    virtual void BeginFrame(World&) {}
    /// Phase 2, once per fixed step after FixedUpdate: sync, simulate, write back, contacts.
    virtual void FixedStep(World&) {}
    /// Phase 6: navigation, animation, tweens, camera shake.
    virtual void AfterUpdate(World&) {}
    /// Phase 8: drawing (windowed only).
    virtual void Render(World&) {}
    /// Phase 9, before deferred destruction.
    virtual void EndFrame(World&) {}
};

}  // namespace eng
