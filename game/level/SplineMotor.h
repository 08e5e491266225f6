#pragma once
// Moves an object along a Bézier spline at a speed given by a curve.
//
// How this works: the motor keeps the distance travelled along its path's arc. Each frame
// (with `_AutoMove`) it advances by the speed curve's value at the travelled fraction times the
// frame time, folds the distance back onto the path by the movement mode (stop at the end,
// start over, or turn around), places the rig at that point and, by `towardMode`, turns it
// along its travel or toward an anchor. Reaching an end fires `onMoveEnd`; in `Default` and
// `Once` the motor then stops.
//
// Sound on bad input: a non-finite speed moves nothing; a path of (next to) zero length holds the rig on
// its one point and ends at once in every mode (firing `onMoveEnd` once) instead of ending
// every frame; a step longer than the path folds as often as it needs.

#include <utility>

#include "engine/core/Behaviour.h"
#include "engine/core/Curve.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "game/level/MovementMode.h"

namespace eng {
class Reflector;
class Transform;
}  // namespace eng

namespace Korvane {

class BezierSpline;

enum class TowardMode { Default = 0, Anchor = 1, Movement = 2 };

class SplineMotor : public eng::Behaviour {
public:
    static void Reflect(eng::Reflector& r);

    eng::Ref<eng::Transform> _PathOwner;
    float mPathLength = 0.f;
    /// [Units: units per second, over the travelled fraction 0 to 1]
    eng::Curve _Speed = eng::Curve::Constant(5.f);
    MovementMode movementMode = MovementMode::Default;
    TowardMode towardMode = TowardMode::Default;
    bool _AutoMove = true;
    eng::Ref<eng::Transform> mRigTransform;
    eng::Ref<eng::Transform> mAnchorTransform;
    float mDistanceTravelled = 0.f;
    bool mReverse = false;
    bool mHasStarted = false;
    bool mIsPaused = false;
    eng::Event<> onMoveEnd;
    eng::Vector3 mLastPosition = eng::Vector3::Zero();
    eng::Ref<BezierSpline> mPath;

    eng::Transform* PathOwner() const { return _PathOwner.Get(); }
    /// Takes the spline on `owner` (none: no path) and its length.
    void SetPathOwner(eng::Transform* owner);
    float PathLength() const { return mPathLength; }
    const eng::Curve& Speed() const { return _Speed; }
    void SetSpeed(eng::Curve speed) { _Speed = std::move(speed); }
    bool AutoMove() const { return _AutoMove; }
    void SetAutoMove(bool autoMove) { _AutoMove = autoMove; }
    float DistanceTravelled() const { return mDistanceTravelled; }
    void SetDistanceTravelled(float distance) { mDistanceTravelled = distance; }
    /// Distance / length (0 for a path of zero length).
    float DistanceTravelledNormalized() const;
    void SetDistanceTravelledNormalized(float value) { mDistanceTravelled = mPathLength * value; }
    bool HasStarted() const { return mHasStarted; }
    bool IsPaused() const { return mIsPaused; }
    void SetPaused(bool paused) { mIsPaused = paused; }
    BezierSpline* Path() const { return mPath.Get(); }

    /// Starts forward from fraction `rNormalizedDistance` and places `rigTransform` there.
    void StartMovement(eng::Transform* rigTransform, float rNormalizedDistance);
    void StopMovement() { mHasStarted = false; }
    /// One step of `rDeltaTime` seconds; returns the rig.
    eng::Transform* UpdateMovement(eng::Transform* rigTransform, float rDeltaTime);

    int ControlPointCount() const;
    /// World position of anchor `rIndex`.
    eng::Vector3 GetControlPoint(int rIndex) const;
    /// Steps over the anchors by the movement mode (a loop wraps to anchor 1).
    bool GetNextControlPoint(int& current, bool& reverse) const;

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    /// Whether the path is long enough to travel (a spline of coinciding points is not).
    bool HasLength() const;
    /// Advances the distance by `step` by the movement mode; whether an end was reached.
    bool Advance(float step);
};

}  // namespace Korvane
