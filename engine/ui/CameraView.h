#pragma once
// What canvases need of a camera, as plain numbers: pose, projection and viewport, taken from a
// Camera once per rebuild so projecting every UI vertex stays cheap. Conventions are the
// engine's: the camera looks along +z of its rotation, +y up; screen pixels have their origin at
// the bottom-left.

#include "engine/core/Quaternion.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace eng {

class Camera;

struct CameraView {
    Vector3 position;
    Quaternion rotation = Quaternion::Identity();
    float fieldOfView = 60.f;  ///< vertical, degrees
    bool orthographic = false;
    float orthographicSize = 5.f;  ///< half the view height, world units
    float nearClip = 0.3f;
    float farClip = 1000.f;
    Rect viewport{0, 0, 1, 1};  ///< normalised to the screen

    /// The viewport in screen pixels.
    Rect PixelRect(Vector2 screen) const;
    /// World-space ray through a screen point (pixels): origin on the camera (perspective) or on
    /// the camera plane (orthographic), direction normalised.
    void ScreenPointToRay(Vector2 screenPoint, Vector2 screen, Vector3& origin, Vector3& direction) const;
    /// Screen pixels (x, y) and view depth (z, > 0 in front) of a world point.
    Vector3 WorldToScreenPoint(Vector3 world, Vector2 screen) const;
    /// World units covered by one screen pixel at view depth `distance`.
    float WorldUnitsPerPixel(float distance, Vector2 screen) const;

    /// The view of a camera (its pose without scale, projection and rect).
    static CameraView Of(const Camera& camera);
};

}  // namespace eng
