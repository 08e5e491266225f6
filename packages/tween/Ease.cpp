/*
 * Computes easing progress from normalised time. EvaluateEase settles the ends first, then picks
 * one formula per curve, with small helpers for whole-number powers and their in-out forms.
 */
#include "packages/tween/Ease.h"

#include <cmath>

#include "engine/core/Mathf.h"

namespace pkg {

namespace {

constexpr float kBack = 1.70158f;           // 10% overshoot
// About 2.595; the larger factor is used because each half of the in-out curve covers only half
// the range.
constexpr float kBackInOut = kBack * 1.525f;

// Repeated multiplication, so negative bases such as t - 1 work; n = 0 gives 1.
float Pow(float v, int n) {
    float r = 1.f;
    for (int i = 0; i < n; ++i) r *= v;
    return r;
}

// In-out of a power curve: the in half scaled into [0, 0.5], the out half mirrored.
float InOutPow(float t, int n) {
    // For n = 2, t = 0.25 gives 2 * 0.0625 = 0.125 and t = 0.75 gives 1 - 0.25 / 2 = 0.875; both
    // halves meet at 0.5.
    return t < 0.5f ? Pow(2.f, n - 1) * Pow(t, n) : 1.f - Pow(-2.f * t + 2.f, n) / 2.f;
}

}  // namespace

// The negated comparison for the lower end also catches NaN, which yields 0. The exponential
// curves need these early returns: at t = 0 the InExpo formula alone would give 2^-10, about
// 0.001.
float EvaluateEase(Ease ease, float t) {
    // The ends are exact for every curve, so a finished tween lands on its end value.
    if (!(t > 0.f)) return 0.f;
    if (t >= 1.f) return 1.f;
    using eng::math::PI;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1.f - Pow(1.f - t, 2);
        case Ease::InOutQuad: return InOutPow(t, 2);
        case Ease::InCubic: return Pow(t, 3);
        case Ease::OutCubic: return 1.f - Pow(1.f - t, 3);
        case Ease::InOutCubic: return InOutPow(t, 3);
        case Ease::InQuart: return Pow(t, 4);
        case Ease::OutQuart: return 1.f - Pow(1.f - t, 4);
        case Ease::InOutQuart: return InOutPow(t, 4);
        case Ease::InSine: return 1.f - std::cos(t * PI / 2.f);
        case Ease::OutSine: return std::sin(t * PI / 2.f);
        case Ease::InOutSine: return -(std::cos(PI * t) - 1.f) / 2.f;
        case Ease::InExpo: return std::pow(2.f, 10.f * t - 10.f);
        case Ease::OutExpo: return 1.f - std::pow(2.f, -10.f * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::pow(2.f, 20.f * t - 10.f) / 2.f : (2.f - std::pow(2.f, -20.f * t + 10.f)) / 2.f;
        case Ease::InCirc: return 1.f - std::sqrt(1.f - t * t);
        case Ease::OutCirc: return std::sqrt(1.f - Pow(t - 1.f, 2));
        case Ease::InOutCirc:
            return t < 0.5f ? (1.f - std::sqrt(1.f - Pow(2.f * t, 2))) / 2.f
                            : (std::sqrt(1.f - Pow(-2.f * t + 2.f, 2)) + 1.f) / 2.f;
        // Dips below zero early on: t = 0.5 gives about 0.338 - 0.425 = -0.088, so callers must
        // accept progress outside 0..1.
        case Ease::InBack: return (kBack + 1.f) * Pow(t, 3) - kBack * t * t;
        case Ease::OutBack: return 1.f + (kBack + 1.f) * Pow(t - 1.f, 3) + kBack * Pow(t - 1.f, 2);
        case Ease::InOutBack:
            return t < 0.5f ? (Pow(2.f * t, 2) * ((kBackInOut + 1.f) * 2.f * t - kBackInOut)) / 2.f
                            : (Pow(2.f * t - 2.f, 2) * ((kBackInOut + 1.f) * (t * 2.f - 2.f) + kBackInOut) + 2.f) / 2.f;
    }
    // A value outside the enumerators behaves as linear.
    return t;
}

}  // namespace pkg
