#pragma once
// Places the scene's main camera relative to the player's car.
//
// How this works: in a fight the camera sits at `offset` from the target with the angles
// `rotation`, snapped there every frame (`limit_camera`). Before a chapter's first stage it
// starts in a close-up (the spline's point at 0, `closeRotation`) and flies into the fight in
// two tweened view steps: step 1 along the spline, looking at the car; step 2 from wherever
// step 1 left it to `offset`, after which the follow resumes with the angles the flight ended
// on. Starting a step while the other still runs finishes that one first (its callback runs).
// Shakes come from the camera-shake package: the controller adds the shaker's offsets to the
// pose it computes, so the shaker on the camera only reports and never moves it itself.
//
// Everything is optional: without a main camera or a target nothing moves; without a spline
// the fight offset stands in for it; without a tween system a view step ends at once. A step's
// callback always runs once, so the flow that waits for it never stalls.

#include <functional>

#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "framework/base/FrameworkComponent.h"
#include "packages/tween/Tween.h"

namespace eng {
class Reflector;
class Transform;
}  // namespace eng

namespace Korvane {

class BezierSpline;

class CameraController final : public fw::FrameworkComponent {
public:
    static void Reflect(eng::Reflector& r);

    static constexpr float FlyInSeconds = 1.75f;
    static constexpr float SettleSeconds = 0.75f;

    /// The launch flight, in offsets from the car: 0 the close-up, 1 the end of the flight.
    eng::Ref<BezierSpline> spline;
    eng::Vector3 offset{0.f, 12.47f, -10.2f};
    /// [Units: degrees, Euler]
    eng::Vector3 rotation{55.04f, 1.345f, 0.521f};
    eng::Vector3 closeRotation{0.04f, 1.345f, 0.521f};
    /// Kept for the scene; the controller does not use it.
    float moveSpeed = 2.f;
    /// [Units: degrees] Given to the main camera when a target is set.
    float fieldOfView = 66.f;
    /// Kept for the scene; the controller does not use it.
    bool isShake = false;
    /// The death shake.
    float Magnitude = 2.5f;
    float Roughness = 6.f;
    float FadeOutTime = 0.6f;
    /// Snap to the follow pose every frame.
    bool limit_camera = false;
    bool has_offset = false;

    /// Follows `target` with the main camera (which gets `fieldOfView`); without a main camera
    /// nothing will move.
    void SetTarget(eng::Ref<eng::Transform> target);
    /// True: the close-up; false: the fight view, followed every frame.
    void SetViewStep(bool launch);
    /// Step 1 flies along the spline, step 2 settles into the fight view; `callback` runs when
    /// the step ends. Other steps do nothing.
    void RunViewStep(int step, std::function<void()> callback = {});
    /// One death shake with the scene's parameters.
    void ShakeOnce();
    void ShakeOnce(float magnitude, float roughness, float fadeOutTime);
    /// Moves the camera toward target + current offset (+ shake) by `rate` and sets its angles.
    void LerpCamera(float rate);

    eng::Transform* Target() const;
    eng::Transform* CameraTransform() const;
    eng::Vector3 CurrentOffset() const { return m_offset; }
    eng::Vector3 CurrentRotation() const { return m_rotation; }
    bool IsViewStepRunning() const { return m_tween.IsRunning(); }

    void Awake() override;
    void LateUpdate() override;

private:
    eng::Vector3 SplineOffset(float t);
    void PlaceLooking(eng::Vector3 fromTarget);

    eng::Vector3 m_offset;
    eng::Vector3 m_rotation;
    eng::Ref<eng::Transform> m_targetTrans;
    eng::Ref<eng::Transform> m_cameraTrans;
    pkg::Tween m_tween;
};

}  // namespace Korvane
