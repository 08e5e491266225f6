#pragma once
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace eng {

class Canvas;
class RectTransform;
struct CameraView;

/// Screen ↔ rectangle conversions. A screen point becomes a ray (through `camera`, or straight
/// along +z for overlay canvases when `camera` is null) that meets the rectangle's plane.
struct RectTransformUtility {
    /// The point where the screen point's ray meets `rect`'s plane, in `rect`'s local space
    /// (relative to its pivot). False when the ray runs parallel to the plane or meets it behind
    /// the camera; `local` is then untouched.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint, const CameraView* camera,
                                                   Vector2& local);
    /// The same, using the camera of the canvas `rect` belongs to.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint, Vector2& local);
    /// The same point in world space.
    static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint, const CameraView* camera,
                                                   Vector3& world);
    /// True when the point is inside `rect` (edges included).
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint, const CameraView* camera);
    /// Screen position of a world point (through `camera`, or the point's x, y for overlay).
    static Vector2 WorldToScreenPoint(const CameraView* camera, Vector3 world);
};

}  // namespace eng
