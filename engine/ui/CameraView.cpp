/*
 * Converts between screen pixels and world space using a plain copy of a camera's state, which
 * Of() takes. Both point conversions scale the normalised viewport to pixels, then work in
 * coordinates that run from -1 to 1 across it.
 */
#include "engine/ui/CameraView.h"

#include <cmath>

#include "engine/core/Camera.h"
#include "engine/core/Mathf.h"

namespace eng {

Rect CameraView::PixelRect(Vector2 screen) const {
    return {viewport.x * screen.x, viewport.y * screen.y, viewport.width * screen.x, viewport.height * screen.y};
}

void CameraView::ScreenPointToRay(Vector2 screenPoint, Vector2 screen, Vector3& origin, Vector3& direction) const {
    const Rect px = PixelRect(screen);
    const float aspect = px.height > 0.f ? px.width / px.height : 1.f;
    // With px.x 0 and width 800, x = 600 gives 0.5. An empty viewport gives 0, its centre, instead
    // of dividing by zero.
    const float nx = px.width > 0.f ? (screenPoint.x - px.x) / px.width * 2.f - 1.f : 0.f;
    const float ny = px.height > 0.f ? (screenPoint.y - px.y) / px.height * 2.f - 1.f : 0.f;
    if (orthographic) {
        origin = position + rotation * Vector3{nx * orthographicSize * aspect, ny * orthographicSize, 0.f};
        direction = rotation * Vector3::Forward();
        return;
    }
    // Half the view height at depth 1, about 0.577 for 60 degrees.
    const float t = std::tan(fieldOfView * 0.5f * math::Deg2Rad);
    origin = position;
    direction = (rotation * Vector3{nx * t * aspect, ny * t, 1.f}).Normalized();
}

Vector3 CameraView::WorldToScreenPoint(Vector3 world, Vector2 screen) const {
    const Rect px = PixelRect(screen);
    const float aspect = px.height > 0.f ? px.width / px.height : 1.f;
    const Vector3 local = rotation.Inverse() * (world - position);
    float nx = 0.f, ny = 0.f;
    if (orthographic) {
        nx = local.x / (orthographicSize * aspect);
        ny = local.y / orthographicSize;
    } else {
        const float t = std::tan(fieldOfView * 0.5f * math::Deg2Rad);
        // Avoids dividing by zero on the camera plane. Points behind keep a negative z, which
        // mirrors x and y, so callers must check the returned depth.
        const float z = std::fabs(local.z) > 1e-7f ? local.z : 1e-7f;
        nx = local.x / (z * t * aspect);
        ny = local.y / (z * t);
    }
    return {px.x + (nx + 1.f) * 0.5f * px.width, px.y + (ny + 1.f) * 0.5f * px.height, local.z};
}

float CameraView::WorldUnitsPerPixel(float distance, Vector2 screen) const {
    const float pixels = PixelRect(screen).height;
    if (pixels <= 0.f) return 1.f;
    // At 60 degrees and distance 10 the view is about 11.55 units high, or 0.0107 per pixel over
    // 1080 pixels; orthographic views ignore the distance.
    const float height = orthographic ? 2.f * orthographicSize
                                      : 2.f * distance * std::tan(fieldOfView * 0.5f * math::Deg2Rad);
    return height / pixels;
}

CameraView CameraView::Of(const Camera& camera) {
    CameraView v;
    v.position = camera.GetTransform().GetPosition();
    v.rotation = camera.GetTransform().GetRotation();
    v.fieldOfView = camera.fieldOfView;
    v.orthographic = camera.orthographic;
    v.orthographicSize = camera.orthographicSize;
    v.nearClip = camera.nearClip;
    v.farClip = camera.farClip;
    v.viewport = camera.rect;
    return v;
}

}  // namespace eng
