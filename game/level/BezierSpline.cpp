/*
 * Evaluates a chain of cubic segments in world space, either by segment and parameter or by
 * fraction of the whole length. The fraction overloads go through GetCurvePercent, which calls
 * Length to have the segment lengths measured, finds the segment, and passes on to the segment
 * overloads. Those are const and need no measuring. The measured lengths are shared state: mLength
 * set to 0 marks them stale, so code that moves entries of mPoints directly must reset it as
 * SetControlPoint does.
 */
#include "game/level/BezierSpline.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Reflector.h"
#include "engine/core/Transform.h"

namespace Korvane {

using eng::Vector3;

void BezierSpline::Reflect(eng::Reflector& r) {
    r.Field("mPoints", &BezierSpline::mPoints)
        .Field("mControlConstraints", &BezierSpline::mControlConstraints)
        .Field("mSegments", &BezierSpline::mSegments)
        .Field("mLoop", &BezierSpline::mLoop)
        .Field("mLength", &BezierSpline::mLength)
        .Field("mCurveLengths", &BezierSpline::mCurveLengths);
}

Vector3 BezierSpline::GetControlPoint(int index) const {
    // A negative index wraps to a huge unsigned value here, which does no harm because the sign of
    // index is tested before i is used.
    const std::size_t i = static_cast<std::size_t>(index) * 3;
    return index >= 0 && i < mPoints.size() ? mPoints[i] : Vector3::Zero();
}

void BezierSpline::SetControlPoint(int index, Vector3 point) {
    const std::size_t i = static_cast<std::size_t>(index) * 3;
    if (index < 0 || i >= mPoints.size()) return;
    // Taken before the anchor is overwritten, since both handles move by the same offset and so
    // keep the tangents' shape. Anchor 1 is mPoints[3] with handles 2 and 4; the first anchor has
    // no handle before it and the last none after it.
    const Vector3 delta = point - mPoints[i];
    if (i > 0) mPoints[i - 1] += delta;
    if (i + 1 < mPoints.size()) mPoints[i + 1] += delta;
    mPoints[i] = point;
    mLength = 0.f;
}

Vector3 BezierSpline::GetQuadradicPoint(Vector3 p0, Vector3 p1, Vector3 p2, float t) {
    t = std::clamp(t, 0.f, 1.f);
    const float u = 1.f - t;
    return p0 * (u * u) + p1 * (2.f * u * t) + p2 * (t * t);
}

Vector3 BezierSpline::GetFirstQuadradicDerivative(Vector3 p0, Vector3 p1, Vector3 p2, float t) {
    t = std::clamp(t, 0.f, 1.f);
    return (p1 - p0) * (2.f * (1.f - t)) + (p2 - p1) * (2.f * t);
}

Vector3 BezierSpline::GetFirstCubicDerivative(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
    t = std::clamp(t, 0.f, 1.f);
    const float u = 1.f - t;
    return (p1 - p0) * (3.f * u * u) + (p2 - p1) * (6.f * u * t) + (p3 - p2) * (3.f * t * t);
}

Vector3 BezierSpline::GetVelocity(int curve, float t) const {
    const int count = CurveCount();
    if (count == 0) return Vector3::Zero();
    curve = std::clamp(curve, 0, count - 1);
    if (!std::isfinite(t)) t = 0.f;  // a NaN would spread into the point
    // Exactly 1 is left alone so that the segment's end can be reached, while 1.25 becomes 0.25. A
    // negative t stays negative here and is clamped to 0 by the derivative.
    if (t < -1.f || t > 1.f) t = std::fmod(t, 1.f);
    // With curve at most count - 1, i + 3 is at most 3 * count, which never passes the last point:
    // 7 points give 2 segments, and the second reads points 3 to 6.
    const std::size_t i = static_cast<std::size_t>(curve) * 3;
    return GetTransform().TransformVector(
        GetFirstCubicDerivative(mPoints[i], mPoints[i + 1], mPoints[i + 2], mPoints[i + 3], t));
}

Vector3 BezierSpline::GetVelocity(float p) {
    int curve = 0;
    float t = 0.f;
    GetCurvePercent(p, curve, t);
    return GetVelocity(curve, t);
}

Vector3 BezierSpline::GetCubicPoint(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
    t = std::clamp(t, 0.f, 1.f);
    const float u = 1.f - t;
    return p0 * (u * u * u) + p1 * (3.f * t * u * u) + p2 * (3.f * t * t * u) + p3 * (t * t * t);
}

Vector3 BezierSpline::GetPoint(int curve, float t) const {
    const int count = CurveCount();
    if (count == 0) return GetTransform().GetPosition();
    curve = std::clamp(curve, 0, count - 1);
    if (!std::isfinite(t)) t = 0.f;  // a NaN would spread into the point
    if (t < -1.f || t > 1.f) t = std::fmod(t, 1.f);
    const std::size_t i = static_cast<std::size_t>(curve) * 3;
    return GetTransform().TransformPoint(
        GetCubicPoint(mPoints[i], mPoints[i + 1], mPoints[i + 2], mPoints[i + 3], t));
}

float BezierSpline::CalculateCurveLengths() {
    const int count = CurveCount();
    const int steps = std::max(mSegments, 1);
    mCurveLengths.assign(static_cast<std::size_t>(count), 0.f);
    mLength = 0.f;
    if (count == 0) return 0.f;
    // Carried over from one segment to the next without sampling again, because the end of a
    // segment and the start of the following one are the same anchor. The samples are world
    // points, so the lengths include the transform as it stands when measuring.
    Vector3 previous = GetPoint(0, 0.f);
    for (int i = 0; i < count; ++i) {
        float length = 0.f;
        for (int k = 1; k <= steps; ++k) {
            const Vector3 sample = GetPoint(i, static_cast<float>(k) / static_cast<float>(steps));
            length += Vector3::Distance(previous, sample);
            previous = sample;
        }
        mCurveLengths[static_cast<std::size_t>(i)] = length;
        mLength += length;
    }
    return mLength;
}

float BezierSpline::Length() {
    // The size test catches points added or removed directly in mPoints. A path whose true length
    // is 0 is measured at every call, as 0 also means not measured.
    if (mLength == 0.f || mCurveLengths.size() != static_cast<std::size_t>(CurveCount()))
        CalculateCurveLengths();
    return mLength;
}

void BezierSpline::GetCurvePercent(float p, int& curve, float& t) {
    // Must come first: it makes mCurveLengths hold one entry per segment, which the walk below
    // indexes.
    const float total = Length();
    const int count = CurveCount();
    if (!std::isfinite(p)) p = 0.f;
    if (p < -1.f || p > 1.f) p = std::fmod(p, 1.f);
    // Negative fractions count back from the end: -1.25 is reduced to -0.25 and then becomes 0.75.
    // A tiny negative p can round up to 1 here, which the end case below takes.
    if (p < 0.f) p += 1.f;
    curve = 0;
    t = 0.f;
    if (count == 0) return;
    if (p >= 1.f) {
        curve = count - 1;
        t = 1.f;
        return;
    }
    // A path of zero length (all points in one place) has no arc to walk: its parameter is p.
    if (p <= 0.f || total <= 0.f) {
        t = p;
        return;
    }
    const float d = p * total;
    float before = 0.f;
    for (int i = 0; i < count; ++i) {
        const float length = mCurveLengths[static_cast<std::size_t>(i)];
        // The strict comparison skips segments of zero length, so the division is never by 0. With
        // lengths 2, 0 and 6 and p = 0.5, d is 4; the first two segments end at 2, so the third is
        // chosen with t = (4 - 2) / 6, about 0.33. Inside a segment t is simply the share of its
        // length, so the spacing there is approximate.
        if (d < before + length) {
            curve = i;
            t = (d - before) / length;
            return;
        }
        before += length;
    }
    // Rounding left d at the very end.
    curve = count - 1;
    t = 1.f;
}

Vector3 BezierSpline::GetPoint(float p) {
    int curve = 0;
    float t = 0.f;
    GetCurvePercent(p, curve, t);
    return GetPoint(curve, t);
}

}  // namespace Korvane
