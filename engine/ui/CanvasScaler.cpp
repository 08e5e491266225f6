/*
 * Turns a screen size into a canvas scale factor, either a fixed number or one derived from the
 * width and height ratios to a reference resolution.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/core/Reflector.h"

namespace eng {

void CanvasScaler::Reflect(Reflector& r) {
    r.EnumField("uiScaleMode", &CanvasScaler::uiScaleMode,
                {{"ConstantPixelSize", ScaleMode::ConstantPixelSize}, {"ScaleWithScreenSize", ScaleMode::ScaleWithScreenSize}})
        .Field("scaleFactor", &CanvasScaler::scaleFactor)
        .Field("referenceResolution", &CanvasScaler::referenceResolution)
        .EnumField("screenMatchMode", &CanvasScaler::screenMatchMode,
                   {{"MatchWidthOrHeight", ScreenMatchMode::MatchWidthOrHeight},
                    {"Expand", ScreenMatchMode::Expand},
                    {"Shrink", ScreenMatchMode::Shrink}})
        .Field("match", &CanvasScaler::match);
}

float CanvasScaler::ComputeScaleFactor(Vector2 screen) const {
    // A zero or negative factor falls back to 1, which keeps the result above zero.
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0.f ? scaleFactor : 1.f;
    // Must precede the divisions and logarithms below, which need positive sizes to give finite
    // ratios.
    if (referenceResolution.x <= 0.f || referenceResolution.y <= 0.f || screen.x <= 0.f || screen.y <= 0.f) return 1.f;
    const float rx = screen.x / referenceResolution.x;
    const float ry = screen.y / referenceResolution.y;
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand: return math::Min(rx, ry);
        case ScreenMatchMode::Shrink: return math::Max(rx, ry);
        case ScreenMatchMode::MatchWidthOrHeight: break;
    }
    const float t = math::Clamp01(match);
    // Blending in log space makes doubling and halving cancel out: ratios 2 and 0.5 at match 0.5
    // give 2^0 = 1, where a plain average would give 1.25.
    return std::exp2(math::LerpUnclamped(std::log2(rx), std::log2(ry), t));
}

}  // namespace eng
