/*
 * Turns a camera's settings and its object's pose into matrices, and converts points between
 * world, viewport and screen space. PixelRect clips the viewport to the target, and its size gives
 * the aspect used by the projection. World-to-viewport goes through the matrices cached by View,
 * while the way back is solved straight from the settings, so the two must agree on clamps and
 * aspect. Enabling a camera enters it in its world's render registry, which is also where the main
 * camera and the screen size are looked up.
 */
#include "engine/core/Camera.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/RenderRegistry.h"
#include "engine/core/RenderTexture.h"
#include "engine/core/World.h"

namespace eng {

void Camera::Reflect(Reflector& r) {
    r.Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClip", &Camera::nearClip)
        .Field("farClip", &Camera::farClip)
        .Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("rect", &Camera::rect)
        .Field("depth", &Camera::depth)
        .EnumField("clearFlags", &Camera::clearFlags,
                   {{"Sky", CameraClearFlags::Sky},
                    {"SolidColor", CameraClearFlags::SolidColor},
                    {"DepthOnly", CameraClearFlags::DepthOnly},
                    {"Nothing", CameraClearFlags::Nothing}})
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("cullingMask", &Camera::cullingMask)
        .Field("targetTexture", &Camera::targetTexture);
}

Camera* Camera::Main() {
    const World* world = World::Current();
    return world ? MainOf(*world) : nullptr;
}

// Cameras enter the registry on enable and leave on disable, so a disabled one is not found even
// when tagged. With several tagged cameras the registry's order decides.
Camera* Camera::MainOf(const World& world) {
    const RenderRegistry* registry = RenderRegistry::Find(world);
    if (!registry) return nullptr;
    for (Camera* camera : registry->Cameras())
        if (camera->GetGameObject().HasTag("MainCamera")) return camera;
    return nullptr;
}

void Camera::OnComponentEnable() {
    // Joins the registry before the base hook, so code run by that hook can already find this
    // camera.
    RenderRegistry::Of(GetWorld()).Add(*this);
    Behaviour::OnComponentEnable();
}

void Camera::OnComponentDisable() {
    if (RenderRegistry* registry = RenderRegistry::Find(GetWorld())) registry->Remove(*this);
    Behaviour::OnComponentDisable();
}

int Camera::TargetWidth() const {
    if (const RenderTexture* t = targetTexture.Get()) return t->Width();
    const RenderRegistry* registry = RenderRegistry::Find(GetWorld());
    // Without a registry the size falls back to 1080 by 1920, which keeps the pixel and aspect
    // maths away from zero.
    return registry ? registry->ScreenWidth() : 1080;
}

int Camera::TargetHeight() const {
    if (const RenderTexture* t = targetTexture.Get()) return t->Height();
    const RenderRegistry* registry = RenderRegistry::Find(GetWorld());
    return registry ? registry->ScreenHeight() : 1920;
}

Rect Camera::PixelRect() const {
    const float w = static_cast<float>(TargetWidth()), h = static_cast<float>(TargetHeight());
    // The viewport is clipped to the target, as drawing would clip it.
    const float x0 = math::Clamp01(rect.XMin()) * w, x1 = math::Clamp01(rect.XMax()) * w;
    const float y0 = math::Clamp01(rect.YMin()) * h, y1 = math::Clamp01(rect.YMax()) * h;
    // Clamping edges, not sizes, means a rect from -0.5 to 0.5 on a 1000-pixel target covers 0 to
    // 500. Max collapses an inverted rect to zero size, which Aspect and ScreenToViewport test
    // for.
    return Rect::MinMaxRect(x0, y0, math::Max(x0, x1), math::Max(y0, y1));
}

// Rounds the size, not the edges: half of a 1081-pixel target is 540.5 and gives 541.
int Camera::PixelWidth() const { return static_cast<int>(std::lround(PixelRect().width)); }
int Camera::PixelHeight() const { return static_cast<int>(std::lround(PixelRect().height)); }

float Camera::Aspect() const {
    const Rect r = PixelRect();
    return r.width > 0.f && r.height > 0.f ? r.width / r.height : 1.f;
}

Matrix4x4 Camera::ProjectionMatrix() const {
    // Bad clip planes are adjusted, not rejected: nearClip 0.3 with farClip 0.1 gives a far plane
    // of 0.3001. Equal planes would leave a zero depth range to divide by.
    const float n = nearClip > 1e-5f ? nearClip : 1e-5f;
    const float f = farClip > n + 1e-4f ? farClip : n + 1e-4f;
    if (orthographic) {
        // The size is half the height, so size 5 at aspect 2 spans -10 to 10 across and -5 to 5
        // up.
        const float h = orthographicSize, w = orthographicSize * Aspect();
        return Matrix4x4::Ortho(-w, w, -h, h, n, f);
    }
    return Matrix4x4::Perspective(math::Clamp(fieldOfView, 1e-3f, 179.f), Aspect(), n, f);
}

Matrix4x4 Camera::CameraToWorldMatrix() const {
    const Transform& t = GetTransform();
    // Unit scale keeps the pose rigid; the object's own scale would stretch view depth and no
    // longer match the inverse in WorldToCameraMatrix.
    return Matrix4x4::TRS(t.GetPosition(), t.GetRotation(), Vector3::One());
}

Matrix4x4 Camera::WorldToCameraMatrix() const {
    // The inverse of a rigid pose: transpose the rotation, rotate the negated position.
    const Transform& t = GetTransform();
    const Quaternion inv = t.GetRotation().Normalized().Inverse();
    return Matrix4x4::TRS(inv * -t.GetPosition(), inv, Vector3::One());
}

// The settings are public fields and the transform moves on its own, so nothing marks the cache
// stale; its inputs are compared on each call instead. Aspect stands for the rect, target texture
// and screen size together. A new setting that affects either matrix must join both the comparison
// and the copies below, or old matrices are returned. The reference points into this camera, and a
// later rebuild overwrites it.
const Camera::ViewCache& Camera::View() const {
    const Transform& t = GetTransform();
    const Vector3 position = t.GetPosition();
    const Quaternion rotation = t.GetRotation();
    const float aspect = Aspect();
    ViewCache& c = m_view;
    const bool same = c.valid && c.position == position && c.rotation[0] == rotation.x && c.rotation[1] == rotation.y &&
                      c.rotation[2] == rotation.z && c.rotation[3] == rotation.w && c.fieldOfView == fieldOfView &&
                      c.nearClip == nearClip && c.farClip == farClip && c.orthographicSize == orthographicSize &&
                      c.aspect == aspect && c.orthographic == orthographic;
    if (same) return c;
    c.position = position;
    c.rotation[0] = rotation.x;
    c.rotation[1] = rotation.y;
    c.rotation[2] = rotation.z;
    c.rotation[3] = rotation.w;
    c.fieldOfView = fieldOfView;
    c.nearClip = nearClip;
    c.farClip = farClip;
    c.orthographicSize = orthographicSize;
    c.aspect = aspect;
    c.orthographic = orthographic;
    c.worldToCamera = WorldToCameraMatrix();
    c.projection = ProjectionMatrix();
    c.valid = true;
    return c;
}

Vector3 Camera::WorldToViewport(Vector3 world) const {
    const ViewCache& cache = View();
    const Vector3 view = cache.worldToCamera.MultiplyPoint3x4(world);
    // With a 90 degree field of view and aspect 1, view point (5, 0, 10) gives clip x 5 and w 10,
    // so viewport x is (0.5 + 1) / 2 = 0.75.
    const Vector4 clip = cache.projection * Vector4::FromVector3(view, 1.f);
    // Behind a perspective camera w < 0 and the divide mirrors x and y; z < 0 says so.
    const float w = std::fabs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    // Returns view depth in metres, not clip depth, so the result can be passed straight to
    // ViewportToWorld.
    return {(clip.x / w + 1.f) * 0.5f, (clip.y / w + 1.f) * 0.5f, view.z};
}

Vector3 Camera::ViewportToScreen(Vector3 viewport) const {
    const Rect r = PixelRect();
    return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

Vector3 Camera::ScreenToViewport(Vector3 screen) const {
    const Rect r = PixelRect();
    return {r.width > 0.f ? (screen.x - r.x) / r.width : 0.f, r.height > 0.f ? (screen.y - r.y) / r.height : 0.f,
            screen.z};
}

Vector3 Camera::WorldToScreen(Vector3 world) const { return ViewportToScreen(WorldToViewport(world)); }

Vector3 Camera::ViewportToWorld(Vector3 viewport) const {
    const float nx = viewport.x * 2.f - 1.f, ny = viewport.y * 2.f - 1.f;
    Vector3 view;
    if (orthographic) {
        view = {nx * orthographicSize * Aspect(), ny * orthographicSize, viewport.z};
    } else {
        // The clamp must match ProjectionMatrix, or points would not survive a round trip. Half
        // the view height at depth z is tanHalf * z: at 90 degrees and aspect 1, viewport x 0.75
        // at depth 10 gives 0.5 * 1 * 10 = 5.
        const float tanHalf = std::tan(math::Clamp(fieldOfView, 1e-3f, 179.f) * 0.5f * math::Deg2Rad);
        view = {nx * tanHalf * Aspect() * viewport.z, ny * tanHalf * viewport.z, viewport.z};
    }
    return CameraToWorldMatrix().MultiplyPoint3x4(view);
}

Ray Camera::ViewportPointToRay(Vector2 viewport) const {
    const Vector3 nearPoint = ViewportToWorld({viewport.x, viewport.y, nearClip});
    if (orthographic) return Ray(nearPoint, GetTransform().Forward());
    // The direction is the offset from the eye to the near-plane point, so it needs nearClip above
    // zero. Orthographic rays are parallel and use the forward axis instead.
    return Ray(nearPoint, nearPoint - GetTransform().GetPosition());
}

Ray Camera::ScreenPointToRay(Vector2 screen) const {
    const Vector3 v = ScreenToViewport({screen.x, screen.y, 0.f});
    return ViewportPointToRay({v.x, v.y});
}

}  // namespace eng
