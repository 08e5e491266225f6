#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Vector2.h"

namespace eng {

class Reflector;

/// Sets the scale factor of the canvas on the same object (canvas units → screen pixels).
/// With `ScaleWithScreenSize` and `MatchWidthOrHeight` the factor is
///   2 ^ lerp(log2(screen.x / ref.x), log2(screen.y / ref.y), match)
/// so match 0 keeps the reference width across the screen and match 1 the reference height.
/// `Expand` takes the smaller of the two ratios (the whole reference area stays visible),
/// `Shrink` the larger.
class CanvasScaler final : public Behaviour {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    static void Reflect(Reflector& r);

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    /// The factor of `ConstantPixelSize`.
    float scaleFactor = 1.f;
    /// [Units: pixels] The screen the layout was authored for.
    Vector2 referenceResolution{800.f, 600.f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    /// [Limit: 0..1] 0 matches the width, 1 the height.
    float match = 0.f;

    /// The factor for a screen (or camera viewport) of `screen` pixels. [Limit: > 0]
    float ComputeScaleFactor(Vector2 screen) const;
};

}  // namespace eng
