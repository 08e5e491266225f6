/*
 * Turns screen points into points on a rectangle's plane, and world points back into screen
 * points. The ray and plane intersection in world space is the base: the local conversion maps its
 * result through the rectangle's inverse transform, and the containment test compares that local
 * point with GetRect. The overload without a camera argument asks the rectangle's canvas for one
 * and then follows the same path.
 */
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/CameraView.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace eng {

namespace {
Vector2 ScreenOf(const RectTransform& rect) { return UiSystem::Of(rect.GetWorld()).ScreenSize(); }
}  // namespace

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                              const CameraView* camera, Vector3& world) {
    Vector3 origin{screenPoint.x, screenPoint.y, 0.f}, direction{0.f, 0.f, 1.f};
    if (camera) camera->ScreenPointToRay(screenPoint, ScreenOf(rect), origin, direction);
    const Vector3 normal = rect.GetRotation() * Vector3::Forward();
    const float facing = Vector3::Dot(direction, normal);
    // A ray almost parallel to the plane would make the division below blow up, so it counts as a
    // miss.
    if (std::fabs(facing) < 1e-7f) return false;
    const float t = Vector3::Dot(rect.GetPosition() - origin, normal) / facing;
    // Without a camera the ray starts at z = 0 and the plane may lie on either side, so a negative
    // t is kept: an unrotated rectangle at z = -5 is met at t = -5.
    if (camera && t < 0.f) return false;
    world = origin + direction * t;
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                              const CameraView* camera, Vector2& local) {
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, world)) return false;
    const Vector3 p = rect.InverseTransformPoint(world);
    local = {p.x, p.y};
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint, Vector2& local) {
    CameraView view;
    const Canvas* canvas = Canvas::Find(rect);
    const bool camera = canvas && canvas->GetCameraView(view);
    return ScreenPointToLocalPointInRectangle(rect, screenPoint, camera ? &view : nullptr, local);
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint, const CameraView* camera) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local)) return false;
    const Rect r = rect.GetRect();
    return local.x >= r.XMin() && local.x <= r.XMax() && local.y >= r.YMin() && local.y <= r.YMax();
}

Vector2 RectTransformUtility::WorldToScreenPoint(const CameraView* camera, Vector3 world) {
    if (!camera) return {world.x, world.y};
    // No rectangle is passed here, so the screen size comes from the current UiSystem instead of a
    // rectangle's world.
    const Vector3 s = camera->WorldToScreenPoint(world, UiSystem::Current().ScreenSize());
    return {s.x, s.y};
}

}  // namespace eng
