/*
 * Turns pointer presses and movement axes into one stream of start, move and end events plus a
 * stored stick vector. Pointer input goes through FollowPointer and axis input through Update, and
 * both meet in Begin, Emit and End, which keep the vector, the knob and the events in step.
 * m_pointer and m_fromKeys record who owns the move, so that only the owner can end it in the
 * normal way.
 */
#include "packages/joystick/VirtualJoystick.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace pkg {

using eng::Vector2;

void VirtualJoystick::Reflect(eng::Reflector& r) {
    // The strings are the outward names and need not match the members: moveStarted is exposed as
    // OnMoveStart, for example.
    r.Field("moveCurve", &VirtualJoystick::moveCurve)
        .Field("additionalRotation", &VirtualJoystick::additionalRotation)
        .Field("cameraFollow", &VirtualJoystick::cameraFollow)
        .Field("followOffset", &VirtualJoystick::followOffset)
        .Field("background", &VirtualJoystick::background)
        .Field("handle", &VirtualJoystick::handle)
        .Field("handleRange", &VirtualJoystick::handleRange)
        .Field("deadZone", &VirtualJoystick::deadZone)
        .Field("floating", &VirtualJoystick::floating)
        .Field("keyboardInput", &VirtualJoystick::keyboardInput)
        .EventField("OnMoveStart", &VirtualJoystick::moveStarted)
        .EventField("OnMove", &VirtualJoystick::moved)
        .EventField("OnMoveEnd", &VirtualJoystick::moveEnded);
}

void RegisterJoystickComponents(eng::ComponentRegistry& registry) { registry.Register<VirtualJoystick>("VirtualJoystick"); }

std::uint16_t VirtualJoystick::HandledPointerEvents() const {
    // Drag is taken so a scroll view above never steals the stick.
    return eng::PointerEventKind::Down | eng::PointerEventKind::Up | eng::PointerEventKind::Drag;
}

void VirtualJoystick::Start() {
    if (eng::RectTransform* bg = background.Get()) {
        // Home is read once, before any floating press moves the base. Without a background
        // m_hasHome stays false and ResetVisuals leaves the base alone.
        m_home = bg->GetAnchoredPosition();
        m_hasHome = true;
    }
}

void VirtualJoystick::ResetVisuals() {
    if (eng::RectTransform* knob = handle.Get()) knob->SetAnchoredPosition({});
    if (eng::RectTransform* bg = background.Get(); bg && m_hasHome) bg->SetAnchoredPosition(m_home);
}

void VirtualJoystick::Begin() {
    m_moving = true;
    // Clearing the vector first means a moveStarted handler reads zero, not the previous move's
    // last value.
    m_vector = {};
    moveStarted.Invoke();
}

void VirtualJoystick::Emit(Vector2 v) {
    m_vector = v;
    if (eng::RectTransform* knob = handle.Get()) knob->SetAnchoredPosition(v * handleRange);
    moved.Invoke(v);
}

void VirtualJoystick::End() {
    // The state is cleared before moveEnded fires, so a handler already sees IsMoving false, a
    // zero vector and pointer -1. The saved flag keeps End silent when no move was running.
    const bool was = m_moving;
    m_moving = m_fromKeys = false;
    m_pointer = -1;
    m_vector = {};
    ResetVisuals();
    if (was) moveEnded.Invoke();
}

void VirtualJoystick::Restart() {
    m_moving = m_fromKeys = false;
    // With the pointer forgotten, further drags of a finger still down are ignored until it
    // presses again.
    m_pointer = -1;
    m_vector = {};
    ResetVisuals();
}

void VirtualJoystick::FollowPointer(const eng::PointerEventData& data) {
    eng::RectTransform* base = background.Get();
    // Without a drawn base, the component's own rectangle serves as the stick's centre.
    if (!base) base = dynamic_cast<eng::RectTransform*>(&GetTransform());
    if (!base) return;
    Vector2 local;
    if (!eng::RectTransformUtility::ScreenPointToLocalPointInRectangle(*base, data.position, local)) return;
    const float range = handleRange > 0.f ? handleRange : 1.f;
    // With handleRange 100, an offset of (30, 40) gives (0.3, 0.4), length 0.5, while (300, 0)
    // gives (3, 0) and is clamped to (1, 0).
    Vector2 v = Vector2::ClampMagnitude((local - base->GetRect().Center()) / range, 1.f);
    // Inside the dead zone a held finger sends a zero vector but the move goes on; only the
    // release ends it.
    if (v.Magnitude() < deadZone) v = {};
    Emit(v);
}

void VirtualJoystick::OnPointerDown(eng::PointerEventData& data) {
    if (m_pointer >= 0 || !IsActiveAndEnabled()) return;  // another finger holds it
    // End runs before the new pointer is stored because it resets m_pointer. Listeners get
    // moveEnded for the keys, then moveStarted for the finger.
    if (m_moving) End();                                  // the finger takes over from the keys
    m_pointer = data.pointerId;
    if (eng::RectTransform* bg = background.Get(); floating && bg)
        if (eng::RectTransform* parent = bg->GetParentRect()) {
            Vector2 local;
            if (eng::RectTransformUtility::ScreenPointToLocalPointInRectangle(*parent, data.position, local)) {
                const eng::Vector3 p = bg->GetLocalPosition();
                // Subtracting the rectangle's centre puts the middle of the base, not its pivot,
                // under the finger: a press at (200, 150) with centre (50, 50) places the base at
                // (150, 100). This must precede FollowPointer, which measures from the new place.
                bg->SetLocalPosition({local.x - bg->GetRect().Center().x, local.y - bg->GetRect().Center().y, p.z});
            }
        }
    Begin();
    FollowPointer(data);
}

void VirtualJoystick::OnDrag(eng::PointerEventData& data) {
    if (data.pointerId == m_pointer && m_moving) FollowPointer(data);
}

void VirtualJoystick::OnPointerUp(eng::PointerEventData& data) {
    if (data.pointerId == m_pointer) End();
}

void VirtualJoystick::Update() {
    if (!keyboardInput || m_pointer >= 0) return;
    const Vector2 axes = Vector2::ClampMagnitude({eng::Input::GetAxis("Horizontal"), eng::Input::GetAxis("Vertical")}, 1.f);
    // Unlike a finger, keys that fall back into the dead zone end the move.
    const bool active = axes.Magnitude() > deadZone && axes != Vector2{};
    if (active) {
        if (!m_moving) {
            Begin();
            m_fromKeys = true;
        }
        // Held keys with unchanged axes send nothing; Begin zeroed the vector, so the first frame
        // of a move does send.
        if (axes != m_vector || m_vector == Vector2{}) Emit(axes);
    } else if (m_moving && m_fromKeys) {
        End();
    }
}

void VirtualJoystick::OnDisable() {
    if (m_moving) End();
}

}  // namespace pkg
