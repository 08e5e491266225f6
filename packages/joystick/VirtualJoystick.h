#pragma once
// The on-screen movement stick, and the one place game code reads movement from.
//
// The component sits on the touch area (a RectTransform with a raycast-target graphic, often
// fully transparent) inside a canvas. A press in the area starts a move: `moveStarted`, then
// `moved` with the stick vector; dragging sends `moved` as the vector changes; the release
// sends `moveEnded`. The stick vector is the pointer's offset from the background's centre
// divided by `handleRange`, clamped to length 1 (so its length is the deflection, 0..1, and
// x right / y up its direction); lengths under `deadZone` read as zero. With `floating` the
// background jumps under the finger at the press and returns home at the release.
//
// While no finger holds it, the engine input's "Horizontal" and "Vertical" axes (arrow keys,
// WASD, a gamepad stick) drive the same events, clamped to length 1. A finger takes over from
// the keys; the keys resume when it lifts.

#include "engine/core/Behaviour.h"
#include "engine/core/Curve.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/ui/PointerHandler.h"

namespace eng {
class ComponentRegistry;
class RectTransform;
class Reflector;
}  // namespace eng

namespace pkg {

class VirtualJoystick : public eng::Behaviour, public eng::PointerHandler {
public:
    static void Reflect(eng::Reflector& r);

    eng::Event<> moveStarted;
    /// The stick vector: direction with length 0..1.
    eng::Event<eng::Vector2> moved;
    eng::Event<> moveEnded;

    /// Response curve from deflection to speed (read by the game; not applied here).
    eng::Curve moveCurve = eng::Curve::Linear(0.f, 0.f, 1.f, 1.f);
    /// [Units: degrees] Extra yaw the game adds to the stick heading.
    float additionalRotation = 0.f;
    /// Kept for the game's settings; the stick does not use them.
    bool cameraFollow = false;
    eng::Vector3 followOffset;

    /// The drawn base and knob (the knob a child of the base, centred in it).
    eng::Ref<eng::RectTransform> background;
    eng::Ref<eng::RectTransform> handle;
    /// [Units: canvas units] Knob travel at full deflection. [Limit: > 0]
    float handleRange = 100.f;
    /// [Limit: 0..1]
    float deadZone = 0.f;
    bool floating = true;
    /// Whether the movement axes drive the stick.
    bool keyboardInput = true;

    eng::Vector2 GetVector() const { return m_vector; }
    bool IsMoving() const { return m_moving; }
    /// The finger holding the stick, or -1 (none, or the keys).
    int PointerId() const { return m_pointer; }

    /// Drops the current move without events and puts base and knob back home.
    void Restart();

    std::uint16_t HandledPointerEvents() const override;
    void OnPointerDown(eng::PointerEventData& data) override;
    void OnDrag(eng::PointerEventData& data) override;
    void OnPointerUp(eng::PointerEventData& data) override;

    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void Begin();
    void Emit(eng::Vector2 v);
    void End();
    void FollowPointer(const eng::PointerEventData& data);
    void ResetVisuals();

    eng::Vector2 m_vector;
    eng::Vector2 m_home;
    bool m_hasHome = false;
    bool m_moving = false;
    bool m_fromKeys = false;
    int m_pointer = -1;
};

/// Registers VirtualJoystick.
void RegisterJoystickComponents(eng::ComponentRegistry& registry);

}  // namespace pkg
