/*
 * Evaluates and builds curves of time-sorted keys. The factories and AddKey keep keys ordered, and
 * Evaluate relies on that order to find the two neighbours of t by binary search before blending
 * them. Code that edits keys directly has to call SortKeys before the next Evaluate.
 */
#include "engine/core/Curve.h"

#include <algorithm>
#include <cmath>

namespace eng {

float Curve::Evaluate(float t) const {
    if (keys.empty()) return 0.f;
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;

    // First key strictly after t; t is inside the range so it has a predecessor.
    const auto next = std::upper_bound(keys.begin(), keys.end(), t,
                                       [](float time, const Keyframe& k) { return time < k.time; });
    const Keyframe& k0 = *(next - 1);
    const Keyframe& k1 = *next;
    const float d = k1.time - k0.time;
    // With an infinite tangent the blend would yield inf or NaN, and a zero d would divide by
    // zero, so the segment holds k0.value.
    if (!(d > 0.f) || std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;

    const float s = (t - k0.time) / d;
    const float s2 = s * s, s3 = s2 * s;
    // At s = 0.5 the weights are 0.5, 0.125, 0.5 and -0.125.
    const float h00 = 2.f * s3 - 3.f * s2 + 1.f;
    const float h10 = s3 - 2.f * s2 + s;
    const float h01 = -2.f * s3 + 3.f * s2;
    const float h11 = s3 - s2;
    return h00 * k0.value + h10 * d * k0.outTangent + h01 * k1.value + h11 * d * k1.inTangent;
}

Curve Curve::Constant(float v) {
    Curve c;
    c.keys.push_back({0.f, v, 0.f, 0.f});
    return c;
}

Curve Curve::Linear(float t0, float v0, float t1, float v1) {
    // Equal times would divide by zero; slope 0 then leaves a jump from v0 to v1.
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.f;
    Curve c;
    c.AddKey({t0, v0, slope, slope});
    c.AddKey({t1, v1, slope, slope});
    return c;
}

Curve Curve::EaseInOut(float t0, float v0, float t1, float v1) {
    Curve c;
    c.AddKey(t0, v0);
    c.AddKey(t1, v1);
    return c;
}

int Curve::AddKey(const Keyframe& key) {
    const auto at = std::upper_bound(keys.begin(), keys.end(), key.time,
                                     [](float time, const Keyframe& k) { return time < k.time; });
    const auto index = at - keys.begin();
    keys.insert(at, key);
    return static_cast<int>(index);
}

void Curve::SortKeys() {
    std::stable_sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

}  // namespace eng
