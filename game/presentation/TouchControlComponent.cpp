/*
 * Turns the stick's events into a heading and a speed factor. ActiveMoveJoystick attaches the
 * listeners, so no input arrives before its first call; the events then store the direction, curve
 * and rotation that Heading and SpeedScale compute from. One Ref caches the stick found among the
 * children and another remembers which stick is being listened to, so that the listeners are
 * removed from the right one.
 */
#include "game/presentation/TouchControlComponent.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Reflector.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasScaler.h"
#include "framework/log/Log.h"
#include "game/ui/framework/UIUtil.h"
#include "packages/joystick/VirtualJoystick.h"

namespace Korvane {

void TouchControlComponent::Reflect(eng::Reflector& r) { r.Field("m_TouchCanvas", &TouchControlComponent::m_TouchCanvas); }

void TouchControlComponent::Start() {
    eng::Transform* canvas = m_TouchCanvas.Get();
    if (!canvas) return;
    if (auto* scaler = canvas->GetGameObject().GetComponent<eng::CanvasScaler>())
        scaler->match = static_cast<float>(UIUtil::MatchCanvasScaler(scaler->referenceResolution));
}

pkg::VirtualJoystick* TouchControlComponent::Joystick() {
    // A failed search is not remembered, so without a stick each call searches again.
    if (!m_joystick) m_joystick = GetGameObject().GetComponentInChildren<pkg::VirtualJoystick>(true);
    return m_joystick.Get();
}

void TouchControlComponent::ActiveMoveJoystick(bool active) {
    if (eng::Transform* canvas = m_TouchCanvas.Get()) canvas->GetGameObject().SetActive(active);
    if (pkg::VirtualJoystick* stick = Joystick()) {
        stick->Restart();
        Listen(*stick);
    } else {
        fw::Log::Warning("The touch control has no joystick among its children; the car gets no stick input.");
    }
    // Needed when hiding too: a stick hidden in mid-touch might otherwise leave its last direction
    // driving the car.
    OnMoveEnd();
}

void TouchControlComponent::Listen(pkg::VirtualJoystick& stick) {
    // Once per stick: the stick is shown and hidden at every stage, and listening again each
    // time would pile up listeners.
    if (m_listened == &stick) return;
    StopListening();
    stick.moved.AddListener(this, &TouchControlComponent::GetMoveForward);
    stick.moveEnded.AddListener(this, &TouchControlComponent::OnMoveEnd);
    stick.moveStarted.AddListener(this, &TouchControlComponent::OnMoveStart);
    m_listened = &stick;
}

void TouchControlComponent::StopListening() {
    if (pkg::VirtualJoystick* stick = m_listened.Get()) {
        stick->moved.RemoveListener(this, &TouchControlComponent::GetMoveForward);
        stick->moveEnded.RemoveListener(this, &TouchControlComponent::OnMoveEnd);
        stick->moveStarted.RemoveListener(this, &TouchControlComponent::OnMoveStart);
    }
    m_listened.Reset();
}

// The listeners were added with a pointer to this object, so they must be removed before it goes.
void TouchControlComponent::OnDestroy() { StopListening(); }

void TouchControlComponent::OnMoveStart() {
    if (pkg::VirtualJoystick* stick = Joystick()) {
        tmMoveCurve = stick->moveCurve;
        tmAdditionnalRotation = stick->additionalRotation;
    }
}

void TouchControlComponent::GetMoveForward(eng::Vector2 direction) {
    moveForward = direction;
    // The rotation is refreshed on each move, while the curve stays as copied at the start of the
    // touch.
    if (pkg::VirtualJoystick* stick = Joystick()) tmAdditionnalRotation = stick->additionalRotation;
}

void TouchControlComponent::OnMoveEnd() { moveForward = {}; }

void TouchControlComponent::SetCameraFollow(bool follow) {
    if (pkg::VirtualJoystick* stick = Joystick()) stick->cameraFollow = follow;
}

void TouchControlComponent::SetCamera(eng::Vector3 offset) {
    if (pkg::VirtualJoystick* stick = Joystick()) stick->followOffset = offset;
}

float TouchControlComponent::Heading() const {
    // With x as the first argument, (0, 1) gives 0, (1, 0) gives 90 and (0, -1) gives 180 before
    // the rotation is added. A released stick gives the rotation alone.
    return std::atan2(moveForward.x, moveForward.y) * eng::math::Rad2Deg + tmAdditionnalRotation;
}

float TouchControlComponent::SpeedScale() const {
    const float length = moveForward.Magnitude();
    if (length <= 0.f) return 0.f;
    // The offset lifts light pushes: length 0.1 reads the curve at 0.35, and 0.75 or more reads it
    // at 1. Zero has to return earlier, or a released stick would read it at 0.25.
    return tmMoveCurve.Evaluate(std::min(length + 0.25f, 1.f));
}

}  // namespace Korvane
