#pragma once
// Cameras: what part of the world is seen, from where, and onto which part of the screen.
//
// View space is the camera's own frame without scale: +z forward, +y up, +x right (left-handed,
// like the world). The projection maps it to OpenGL clip space (Matrix4x4.h). Viewport
// coordinates run 0..1 across the camera's `rect` (bottom-left origin); screen coordinates are
// pixels of the target (the world's Screen, or the target texture) with a bottom-left origin.
// All of this is plain maths on the transform and the screen size, so it works headless: the
// gameplay that asks "is this unit on screen" gets the same answer with or without a window.

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Ray.h"
#include "engine/core/Rect.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace eng {

class Reflector;
class RenderTexture;
class World;

/// What a camera does to its viewport before drawing.
enum class CameraClearFlags {
    Sky,         ///< the sky gradient of the render settings, and depth
    SolidColor,  ///< `backgroundColor`, and depth
    DepthOnly,   ///< keep the colour (draw over cameras of lower depth)
    Nothing,     ///< keep colour and depth
};

class Camera : public Behaviour {
public:
    float fieldOfView = 60.f;      ///< [Units: degrees, vertical] [Limit: (0, 180)]
    float nearClip = 0.3f;         ///< [Units: m] [Limit: > 0]
    float farClip = 1000.f;        ///< [Units: m] [Limit: > nearClip]
    bool orthographic = false;
    float orthographicSize = 5.f;  ///< [Units: m] half the view height when orthographic
    Rect rect{0, 0, 1, 1};         ///< normalised viewport on the target, bottom-left origin
    int depth = 0;                 ///< cameras draw in ascending depth; later ones draw over
    CameraClearFlags clearFlags = CameraClearFlags::Sky;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.f};  ///< sRGB, for SolidColor
    uint32_t cullingMask = 0xFFFFFFFFu;                ///< layers drawn (bit n = layer n)
    Ref<RenderTexture> targetTexture;                  ///< empty: draw to the screen

    static void Reflect(Reflector& r);

    /// The first live camera tagged "MainCamera" in the current world, or null.
    static Camera* Main();
    static Camera* MainOf(const World& world);

    /// Size of what the camera draws onto: the target texture, else the world's screen.
    int TargetWidth() const;
    int TargetHeight() const;
    /// `rect` in target pixels.
    Rect PixelRect() const;
    int PixelWidth() const;
    int PixelHeight() const;
    /// Width / height of the pixel rect (1 when empty).
    float Aspect() const;

    Matrix4x4 ProjectionMatrix() const;
    /// World to view space (the inverse of the camera's unscaled pose).
    Matrix4x4 WorldToCameraMatrix() const;
    Matrix4x4 CameraToWorldMatrix() const;
    /// Projection × view.
    Matrix4x4 ViewProjectionMatrix() const { return ProjectionMatrix() * WorldToCameraMatrix(); }

    /// (x, y) in viewport units (0..1 inside the rect) and z = distance in front of the camera
    /// along its forward axis in metres (negative behind it). A point is on screen when
    /// 0 ≤ x, y ≤ 1 and z > 0.
    Vector3 WorldToViewport(Vector3 world) const;
    /// (x, y) in target pixels (bottom-left origin) and z as in WorldToViewport.
    Vector3 WorldToScreen(Vector3 world) const;
    /// The world point at viewport (x, y) and z metres in front of the camera.
    Vector3 ViewportToWorld(Vector3 viewport) const;
    Vector3 ScreenToWorld(Vector3 screen) const { return ViewportToWorld(ScreenToViewport(screen)); }
    Vector3 ScreenToViewport(Vector3 screen) const;
    Vector3 ViewportToScreen(Vector3 viewport) const;
    /// The ray from the near plane through a viewport / screen point.
    Ray ViewportPointToRay(Vector2 viewport) const;
    Ray ScreenPointToRay(Vector2 screen) const;

protected:
    void OnComponentEnable() override;
    void OnComponentDisable() override;

private:
    // World-to-viewport is asked many times a frame (every view cone's every target): the two
    // matrices are kept with the inputs they were made from and remade when any differs.
    struct ViewCache {
        Vector3 position;
        float rotation[4] = {};
        float fieldOfView = 0.f, nearClip = 0.f, farClip = 0.f, orthographicSize = 0.f, aspect = 0.f;
        bool orthographic = false;
        bool valid = false;
        Matrix4x4 worldToCamera, projection;
    };
    const ViewCache& View() const;
    mutable ViewCache m_view;
};

}  // namespace eng
