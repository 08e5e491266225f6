#pragma once

// Scalar helpers shared by the math types and game code.
//
// Number conventions: single precision throughout; float→int casts truncate toward zero and
// `%`/std::fmod keep the dividend's sign (the built-ins already do this, so there are no
// floor-mod helpers here except Repeat, which is explicitly a wrap into [0, length)).
// Rounding to nearest is half-to-even (std::nearbyint in the default rounding mode).

#include <algorithm>
#include <cmath>
#include <limits>

namespace eng::math {

inline constexpr float PI = 3.14159265358979f;
inline constexpr float Rad2Deg = 57.29578f;     ///< degrees per radian
inline constexpr float Deg2Rad = 0.017453292f;  ///< radians per degree
/// Smallest positive float (a denormal): use as a strict "greater than zero" guard.
inline constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
inline constexpr float Infinity = std::numeric_limits<float>::infinity();

constexpr float Abs(float v) { return v < 0.f ? -v : v; }
constexpr float Min(float a, float b) { return a < b ? a : b; }
constexpr float Max(float a, float b) { return a > b ? a : b; }
constexpr int Min(int a, int b) { return a < b ? a : b; }
constexpr int Max(int a, int b) { return a > b ? a : b; }

/// v limited to [lo, hi]; lo is returned when v < lo even if lo > hi.
constexpr float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
constexpr int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
constexpr float Clamp01(float v) { return Clamp(v, 0.f, 1.f); }

constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
/// Linear blend with t clamped to [0, 1].
constexpr float Lerp(float a, float b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }
/// Where v lies between a and b as a fraction in [0, 1]; 0 when a == b.
constexpr float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.f; }

/// Steps current toward target by at most maxDelta (a negative maxDelta moves away).
constexpr float MoveTowards(float current, float target, float maxDelta) {
    return Abs(target - current) <= maxDelta ? target : current + (target > current ? maxDelta : -maxDelta);
}

/// 1 for v >= 0 (including 0), -1 otherwise.
constexpr float Sign(float v) { return v >= 0.f ? 1.f : -1.f; }

inline float Sqrt(float v) { return std::sqrt(v); }
inline float Sin(float rad) { return std::sin(rad); }
inline float Cos(float rad) { return std::cos(rad); }
inline float Tan(float rad) { return std::tan(rad); }
inline float Asin(float v) { return std::asin(v); }
inline float Acos(float v) { return std::acos(v); }
/// Angle of (x, y) in radians, in [-PI, PI].
inline float Atan2(float y, float x) { return std::atan2(y, x); }
inline float Pow(float b, float e) { return std::pow(b, e); }
inline float Exp(float v) { return std::exp(v); }
/// Natural logarithm.
inline float Log(float v) { return std::log(v); }
inline float Log(float v, float base) { return std::log(v) / std::log(base); }
inline float Log10(float v) { return std::log10(v); }

/// Half-to-even rounding: 2.5 → 2, 3.5 → 4, -2.5 → -2.
inline float Round(float v) { return std::nearbyint(v); }
inline int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }
inline float Floor(float v) { return std::floor(v); }
inline float Ceil(float v) { return std::ceil(v); }
inline int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
inline int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }
/// Toward zero, like a plain cast.
inline int TruncToInt(float v) { return static_cast<int>(v); }

/// t wrapped into [0, length) (floor-based, so negative t wraps to the top). [Limit: length > 0]
inline float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.f, length); }
/// t bounced back and forth within [0, length].
inline float PingPong(float t, float length) { return length - Abs(Repeat(t, length * 2.f) - length); }

/// Shortest signed difference target - current in degrees, in (-180, 180].
inline float DeltaAngle(float current, float target) {
    float d = Repeat(target - current, 360.f);
    return d > 180.f ? d - 360.f : d;
}
/// Blends angles in degrees along the shortest way; t clamped to [0, 1].
inline float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

/// True when a and b differ by at most one part in a million (relative), or are both ~0.
inline bool Approximately(float a, float b) {
    return Abs(b - a) < Max(1e-6f * Max(Abs(a), Abs(b)), Epsilon * 8.f);
}

/// Critically damped spring toward target. velocity is state kept by the caller (units/s).
/// [Units: smoothTime, deltaTime in s] [Limit: smoothTime > 0] maxSpeed caps the speed (units/s).
inline float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                        float maxSpeed = Infinity) {
    smoothTime = Max(0.0001f, smoothTime);
    const float omega = 2.f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float maxChange = maxSpeed * smoothTime;
    const float change = Clamp(current - target, -maxChange, maxChange);
    const float goal = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float result = goal + (change + temp) * decay;
    // Never overshoot the real target.
    if ((target - current > 0.f) == (result > target)) {
        result = target;
        velocity = 0.f;
    }
    return result;
}

}  // namespace eng::math
