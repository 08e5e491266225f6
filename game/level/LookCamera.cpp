/*
 * Works without stored state: each Update reads the main camera's position and up vector and
 * overwrites this object's rotation, which stays as it was when there is no main camera.
 */
#include "game/level/LookCamera.h"

#include "engine/core/Camera.h"
#include "engine/core/Reflector.h"
#include "engine/core/Transform.h"

namespace Korvane {

void LookCamera::Reflect(eng::Reflector&) {}

void LookCamera::Update() {
    const eng::Camera* camera = eng::Camera::Main();
    if (!camera) return;
    const eng::Transform& eye = camera->GetTransform();
    const eng::Vector3 d = GetTransform().GetPosition() - eye.GetPosition();
    const eng::Vector3 along{0.f, d.y, d.z};
    if (along.SqrMagnitude() < 1e-12f) return;  // straight beside the camera: no facing to take
    GetTransform().SetRotation(eng::Quaternion::LookRotation(along, eye.Up()));
}

}  // namespace Korvane
