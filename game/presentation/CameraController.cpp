/*
 * Sets the main camera's pose from the target's position and an offset. SetTarget has to come
 * first, since it finds the camera; the pose methods return early while either transform is
 * missing. Two paths write the pose: LerpCamera uses the stored angles and adds the shake, while
 * PlaceLooking turns the camera to the target and leaves the shake out. The view steps run on the
 * second path, and the settling step hands its final angles back to the first.
 */
#include "game/presentation/CameraController.h"

#include <utility>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Reflector.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "framework/log/Log.h"
#include "game/level/BezierSpline.h"
#include "packages/camerashake/CameraShaker.h"
#include "packages/tween/TweenSystem.h"
#include "packages/tween/Tweens.h"

namespace Korvane {

using eng::Vector3;

void CameraController::Reflect(eng::Reflector& r) {
    r.Field("spline", &CameraController::spline)
        .Field("offset", &CameraController::offset)
        .Field("rotation", &CameraController::rotation)
        .Field("closeRotation", &CameraController::closeRotation)
        .Field("moveSpeed", &CameraController::moveSpeed)
        .Field("fieldOfView", &CameraController::fieldOfView)
        .Field("isShake", &CameraController::isShake)
        .Field("Magnitude", &CameraController::Magnitude)
        .Field("Roughness", &CameraController::Roughness)
        .Field("FadeOutTime", &CameraController::FadeOutTime)
        .Field("limit_camera", &CameraController::limit_camera)
        .Field("has_offset", &CameraController::has_offset);
}

void CameraController::Awake() {
    // The view steps are tweens; a world without the tween system gets one.
    eng::World& world = GetWorld();
    if (!world.GetSystem<pkg::TweenSystem>()) world.AddSystem<pkg::TweenSystem>();
}

eng::Transform* CameraController::Target() const { return m_targetTrans.Get(); }
eng::Transform* CameraController::CameraTransform() const { return m_cameraTrans.Get(); }

void CameraController::SetTarget(eng::Ref<eng::Transform> target) {
    if (eng::Camera* camera = eng::Camera::Main()) {
        camera->fieldOfView = fieldOfView;
        m_cameraTrans = &camera->GetTransform();
    } else {
        m_cameraTrans.Reset();
    }
    m_targetTrans = std::move(target);
    has_offset = false;
    // Places the camera with whatever offset and angles are current; the view itself is chosen
    // through SetViewStep.
    LerpCamera(1.f);
}

Vector3 CameraController::SplineOffset(float t) {
    if (BezierSpline* path = spline.Get()) return path->GetPoint(t);
    return offset;
}

void CameraController::SetViewStep(bool launch) {
    // The follow must be off for the launch view, or LateUpdate would overwrite each pose the
    // flight sets.
    limit_camera = !launch;
    m_offset = launch ? SplineOffset(0.f) : offset;
    m_rotation = launch ? closeRotation : rotation;
    LerpCamera(1.f);
}

void CameraController::LerpCamera(float rate) {
    eng::Transform* target = m_targetTrans.Get();
    eng::Transform* camera = m_cameraTrans.Get();
    if (!target || !camera) return;
    Vector3 shakePosition;
    Vector3 shakeRotation;
    if (const pkg::CameraShaker* shaker = pkg::CameraShaker::Instance()) {
        shakePosition = shaker->PositionOffset();
        shakeRotation = shaker->RotationOffset();
    }
    const Vector3 desired = target->GetPosition() + m_offset + shakePosition;
    // The rate applies to the position alone: at 0.25 the camera covers a quarter of the gap,
    // while its angles are set in full at once.
    camera->SetPosition(Vector3::Lerp(camera->GetPosition(), desired, rate));
    camera->SetRotation(eng::Quaternion::Euler(m_rotation + shakeRotation));
}

void CameraController::PlaceLooking(Vector3 fromTarget) {
    eng::Transform* target = m_targetTrans.Get();
    eng::Transform* camera = m_cameraTrans.Get();
    if (!target || !camera) return;
    camera->SetPosition(target->GetPosition() + fromTarget);
    camera->LookAt(target->GetPosition());
}

void CameraController::RunViewStep(int step, std::function<void()> callback) {
    if (step != 1 && step != 2) return;
    // Finishing runs the other step's end first, so step 2 measures its start from the place where
    // step 1 ends.
    if (m_tween.IsRunning()) m_tween.Finish();

    pkg::Tween tween;
    std::function<void()> toEnd;  // places the camera where the step ends
    std::function<void()> done;
    if (step == 1) {
        auto place = [this](float t) { PlaceLooking(SplineOffset(t)); };
        // The tweened value is the spline parameter itself, from 0 to 1. The target's position is
        // read again on each call, so the flight stays with a moving car.
        tween = pkg::Tweens::To<float>([] { return 0.f; }, place, 1.f, FlyInSeconds, this);
        toEnd = [place] { place(1.f); };
        done = [callback = std::move(callback)] {
            if (callback) callback();
        };
    } else {
        // The start offset is measured from the actual pose: a camera at (0, 5, -4) and a target
        // at (0, 1, 0) give (0, 4, -4).
        if (eng::Transform* camera = m_cameraTrans.Get(); camera && m_targetTrans)
            m_offset = camera->GetPosition() - m_targetTrans->GetPosition();
        auto place = [this](Vector3 v) {
            m_offset = v;
            PlaceLooking(v);
        };
        tween = pkg::Tweens::To<Vector3>([this] { return m_offset; }, place, offset, SettleSeconds, this);
        toEnd = [this, place] { place(offset); };
        done = [this, callback = std::move(callback)] {
            limit_camera = true;
            // PlaceLooking left the camera turned to the target. Storing those angles keeps the
            // view from snapping back to the launch angles when the follow takes over.
            if (eng::Transform* camera = m_cameraTrans.Get()) m_rotation = camera->GetEulerAngles();
            LerpCamera(1.f);
            if (callback) callback();
        };
    }
    if (tween.IsFinished()) {
        // No tween system: the step ends at once, so whoever waits for it still goes on.
        fw::Log::Warning("No tween system: camera view step {} ends at once.", step);
        // The pose has to be set before done runs, because step 2 reads the camera's angles there.
        toEnd();
        done();
        return;
    }
    m_tween = tween.WhenDone(std::move(done));
}

void CameraController::ShakeOnce() { ShakeOnce(Magnitude, Roughness, FadeOutTime); }

void CameraController::ShakeOnce(float magnitude, float roughness, float fadeOutTime) {
    pkg::CameraShaker* shaker = pkg::CameraShaker::Instance();
    eng::Transform* camera = m_cameraTrans.Get();
    // The first shake puts a shaker on the camera if there is none yet; with no camera either, the
    // call does nothing.
    if (!shaker && camera) shaker = camera->GetGameObject().AddComponent<pkg::CameraShaker>();
    if (!shaker) return;
    // This controller adds the offsets to the pose it sets; a shaker moving the same camera
    // would fight it.
    if (camera && &shaker->GetGameObject() == &camera->GetGameObject()) shaker->applyToTransform = false;
    shaker->ShakeOnce(magnitude, roughness, 0.f, fadeOutTime);
}

void CameraController::LateUpdate() {
    if (limit_camera) LerpCamera(1.f);
}

}  // namespace Korvane
