#pragma once
// The on-screen movement stick as the game sees it.
//
// How this works: `ActiveMoveJoystick` shows or hides the stick's canvas and listens to the
// stick (a VirtualJoystick among this object's children, inactive ones included). Each move
// start copies the stick's response curve and extra rotation, so changes to them take effect
// from the next touch; each move updates `moveForward`; a release, or hiding the stick, puts
// it back to zero. The player's car reads `moveForward`, `Heading` and `SpeedScale` every
// physics step.

#include "engine/core/Curve.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "framework/base/FrameworkComponent.h"

namespace eng {
class Reflector;
class Transform;
}  // namespace eng

namespace pkg {
class VirtualJoystick;
}

namespace Korvane {

class TouchControlComponent final : public fw::FrameworkComponent {
public:
    static void Reflect(eng::Reflector& r);

    /// Root of the stick's canvas.
    eng::Ref<eng::Transform> m_TouchCanvas;
    /// The stick direction, length 0..1; zero while released.
    eng::Vector2 moveForward;
    eng::Curve tmMoveCurve = eng::Curve::Linear(0.f, 0.f, 1.f, 1.f);
    /// [Units: degrees]
    float tmAdditionnalRotation = 0.f;

    /// Shows (true) or hides the stick, listens to it and resets the direction to zero.
    void ActiveMoveJoystick(bool active);
    void OnMoveStart();
    void GetMoveForward(eng::Vector2 direction);
    void OnMoveEnd();
    /// The stick's own camera-follow settings; nothing in the game calls them.
    void SetCameraFollow(bool follow);
    void SetCamera(eng::Vector3 offset);

    /// The stick, found among the children on first use; null when there is none.
    pkg::VirtualJoystick* Joystick();
    /// [Units: degrees] atan2(x, y) of the direction plus the extra rotation.
    float Heading() const;
    /// The move curve at min(length + 0.25, 1); 0 while released.
    float SpeedScale() const;

    void Start() override;
    void OnDestroy() override;

private:
    void Listen(pkg::VirtualJoystick& stick);
    void StopListening();

    eng::Ref<pkg::VirtualJoystick> m_joystick;
    eng::Ref<pkg::VirtualJoystick> m_listened;
};

}  // namespace Korvane
