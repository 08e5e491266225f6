#pragma once
// A smooth path of cubic Bézier segments, sampled by arc length.
//
// `mPoints` are in the spline object's local space: point 0 starts the path, every third point
// after it is an anchor, and the two points between anchors are the tangent handles, so n
// points make (n - 1) / 3 segments. A fraction p of the whole path is turned into a segment and
// a parameter in it through the segment lengths, which are measured once from `mSegments`
// straight steps per segment (`mLength` 0: not measured yet).

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Vector3.h"

namespace eng {
class Reflector;
}

namespace Korvane {

class BezierSpline : public eng::Behaviour {
public:
    static void Reflect(eng::Reflector& r);

    std::vector<eng::Vector3> mPoints;
    /// One authoring constraint per anchor (mirror 0, free 1, align 2); not used at run time.
    std::vector<int> mControlConstraints;
    /// Straight steps per segment when measuring. [Limit: >= 1]
    int mSegments = 20;
    bool mLoop = false;
    float mLength = 0.f;
    std::vector<float> mCurveLengths;

    int CurveCount() const { return mPoints.size() < 4 ? 0 : static_cast<int>((mPoints.size() - 1) / 3); }
    int ControlPointCount() const { return CurveCount() + 1; }
    /// Anchor `index` in local space (zero for an index out of range).
    eng::Vector3 GetControlPoint(int index) const;
    /// Moves anchor `index` (local space) and its tangent handles with it; the lengths are
    /// measured again when next needed. An index out of range changes nothing.
    void SetControlPoint(int index, eng::Vector3 point);
    const std::vector<eng::Vector3>& Points() const { return mPoints; }
    int Segments() const { return mSegments; }
    void SetSegments(int segments) {
        mSegments = segments;
        mLength = 0.f;
    }
    bool Loop() const { return mLoop; }
    void SetLoop(bool loop) { mLoop = loop; }

    /// (1 - t)^3 p0 + 3t(1 - t)^2 p1 + 3t^2(1 - t) p2 + t^3 p3, t clamped to [0, 1].
    static eng::Vector3 GetCubicPoint(eng::Vector3 p0, eng::Vector3 p1, eng::Vector3 p2, eng::Vector3 p3,
                                      float t);
    /// (1 - t)^2 p0 + 2t(1 - t) p1 + t^2 p2, t clamped to [0, 1].
    static eng::Vector3 GetQuadradicPoint(eng::Vector3 p0, eng::Vector3 p1, eng::Vector3 p2, float t);
    static eng::Vector3 GetFirstQuadradicDerivative(eng::Vector3 p0, eng::Vector3 p1, eng::Vector3 p2,
                                                    float t);
    /// 3(1 - t)^2 (p1 - p0) + 6t(1 - t)(p2 - p1) + 3t^2 (p3 - p2), t clamped to [0, 1].
    static eng::Vector3 GetFirstCubicDerivative(eng::Vector3 p0, eng::Vector3 p1, eng::Vector3 p2,
                                                eng::Vector3 p3, float t);
    /// World point at parameter t of segment `curve` (t outside [-1, 1] wraps by 1). Without a
    /// segment: the spline object's position.
    eng::Vector3 GetPoint(int curve, float t) const;
    /// World point at fraction p of the arc length; p wraps by 1 (GetPoint(1.25) ==
    /// GetPoint(0.25), GetPoint(-0.25) == GetPoint(0.75)); 0 and 1 are the first and last anchor.
    eng::Vector3 GetPoint(float p);
    /// First derivative in world space (units per unit of the segment parameter), at parameter
    /// t of segment `curve` or at fraction p of the arc length; zero without a segment.
    eng::Vector3 GetVelocity(int curve, float t) const;
    eng::Vector3 GetVelocity(float p);
    /// The velocity's direction (zero where the velocity is zero).
    eng::Vector3 GetDirection(int curve, float t) const { return GetVelocity(curve, t).Normalized(); }
    eng::Vector3 GetDirection(float p) { return GetVelocity(p).Normalized(); }
    /// The segment and its parameter at fraction p of the arc length.
    void GetCurvePercent(float p, int& curve, float& t);
    /// Measures every segment; returns and keeps the total.
    float CalculateCurveLengths();
    /// The total length, measured when not yet known.
    float Length();
};

}  // namespace Korvane
