#pragma once

// Scalar animation curve: keys sorted by time, cubic Hermite between neighbours.
//
// Between keys k0 and k1 (d = k1.time - k0.time, s = (t - k0.time) / d):
//   v(s) = h00(s)·k0.value + h10(s)·d·k0.outTangent + h01(s)·k1.value + h11(s)·d·k1.inTangent
// Tangents are slopes in value units per time unit. An infinite tangent on either side of a
// segment makes it a step that holds k0.value. Outside the key range the curve is clamped to the
// first / last value; no keys evaluate to 0, one key to its value.

#include <vector>

namespace eng {

/// One curve key. [Units: tangents in value per unit time]
struct Keyframe {
    float time = 0, value = 0, inTangent = 0, outTangent = 0;
};

class Curve {
public:
    /// Sorted by time (ascending). Evaluate assumes this; AddKey and SortKeys maintain it.
    std::vector<Keyframe> keys;

    /// Curve value at time t (see the header comment).
    float Evaluate(float t) const;

    /// Holds v everywhere.
    static Curve Constant(float v);
    /// Straight line from (t0, v0) to (t1, v1), clamped outside.
    static Curve Linear(float t0, float v0, float t1, float v1);
    /// Smooth S from (t0, v0) to (t1, v1) with zero slope at both ends, clamped outside.
    static Curve EaseInOut(float t0, float v0, float t1, float v1);

    /// Inserts key after any keys with the same time; returns its index.
    int AddKey(const Keyframe& key);
    /// Inserts a key with zero tangents; returns its index.
    int AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0.f, 0.f}); }
    /// Restores time order after keys was edited directly (stable for equal times).
    void SortKeys();
};

}  // namespace eng
