/*
 * Drives a transform along a spline by distance travelled. SetPathOwner stores the spline and its
 * length, and StartMovement arms the motor and places the rig. UpdateMovement then turns speed
 * into a step, lets Advance fold it into mDistanceTravelled and mReverse, and places and turns the
 * rig from the resulting fraction. It does nothing without a path, before a start or while paused.
 * mLastPosition carries the previous point between steps, for facing along the travel.
 */
#include "game/level/SplineMotor.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Reflector.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/level/BezierSpline.h"

namespace Korvane {

using eng::Vector3;

void SplineMotor::Reflect(eng::Reflector& r) {
    r.Field("_PathOwner", &SplineMotor::_PathOwner)
        .Field("mPathLength", &SplineMotor::mPathLength)
        .Field("_Speed", &SplineMotor::_Speed)
        .EnumField("movementMode", &SplineMotor::movementMode,
                   {{"Default", MovementMode::Default},
                    {"Once", MovementMode::Once},
                    {"Loop", MovementMode::Loop},
                    {"PingPong", MovementMode::PingPong}})
        .EnumField("towardMode", &SplineMotor::towardMode,
                   {{"Default", TowardMode::Default},
                    {"Anchor", TowardMode::Anchor},
                    {"Movement", TowardMode::Movement}})
        .Field("_AutoMove", &SplineMotor::_AutoMove)
        .Field("mRigTransform", &SplineMotor::mRigTransform)
        .Field("mAnchorTransform", &SplineMotor::mAnchorTransform)
        .Field("mDistanceTravelled", &SplineMotor::mDistanceTravelled)
        .Field("mReverse", &SplineMotor::mReverse)
        .Field("mHasStarted", &SplineMotor::mHasStarted)
        .Field("mIsPaused", &SplineMotor::mIsPaused)
        .EventField("onMoveEnd", &SplineMotor::onMoveEnd)
        .Field("mLastPosition", &SplineMotor::mLastPosition)
        .Field("mPath", &SplineMotor::mPath);
}

void SplineMotor::SetPathOwner(eng::Transform* owner) {
    _PathOwner = owner;
    BezierSpline* path = owner ? owner->GetGameObject().GetComponent<BezierSpline>() : nullptr;
    mPath = path;
    // The length is read once here, so a spline that is reshaped later needs another call before
    // distances and fractions match it again.
    mPathLength = path ? path->Length() : 0.f;
}

namespace {
// Sampling a spline whose points all coincide still sums rounding into a length of about 1e-5.
constexpr float MinPathLength = 1e-4f;
}  // namespace

bool SplineMotor::HasLength() const {
    return mPathLength >= MinPathLength;
}

float SplineMotor::DistanceTravelledNormalized() const {
    return HasLength() ? mDistanceTravelled / mPathLength : 0.f;
}

void SplineMotor::Awake() {
    // Done in Awake so that the path and its length are ready when Start begins the movement.
    // Without an owner the call is skipped, since it would clear a path already held in mPath.
    if (eng::Transform* owner = _PathOwner.Get()) SetPathOwner(owner);
}

void SplineMotor::Start() {
    if (_AutoMove && mRigTransform.Get()) StartMovement(mRigTransform.Get(), 0.f);
}

void SplineMotor::Update() {
    if (_AutoMove && mRigTransform.Get()) UpdateMovement(mRigTransform.Get(), eng::Time::DeltaTime());
}

void SplineMotor::StartMovement(eng::Transform* rigTransform, float rNormalizedDistance) {
    mIsPaused = false;
    mReverse = false;
    mHasStarted = true;
    BezierSpline* path = mPath.Get();
    // The flags above are set even without a path, so once one is supplied UpdateMovement runs
    // from the distance held at that time.
    if (!path) return;
    mDistanceTravelled = mPathLength * rNormalizedDistance;
    const Vector3 point = path->GetPoint(rNormalizedDistance);
    if (rigTransform) rigTransform->SetPosition(point);
    // A zero vector stands for "no previous point yet"; taking the start point keeps the first
    // step from facing along a line from the world origin.
    if (mLastPosition == Vector3::Zero()) mLastPosition = point;
}

bool SplineMotor::Advance(float step) {
    const float length = mPathLength;
    float& d = mDistanceTravelled;
    if (!HasLength()) {
        d = 0.f;
        return true;
    }
    // A NaN added to the distance would stay there on every later step, so a bad step counts as no
    // step.
    if (!std::isfinite(step)) step = 0.f;
    switch (movementMode) {
        case MovementMode::PingPong: {
            // Unfolded, the way out is [0, L) and the way back [L, 2L): an end lies at every
            // multiple of L, however many a long step passes.
            const float before = mReverse ? 2.f * length - d : d;
            const float after = before + step;
            // With length 10, d 8 on the way out and a step of 5, before is 8 and after is 13: the
            // quotient goes from 0 to 1, so an end was passed. Folded stays 13, which lies on the
            // way back, and d becomes 20 - 13 = 7.
            const bool end = std::floor(after / length) != std::floor(before / length);
            const float folded = after - std::floor(after / (2.f * length)) * 2.f * length;
            mReverse = folded >= length;
            d = mReverse ? 2.f * length - folded : folded;
            return end;
        }
        case MovementMode::Loop: {
            const float after = d + step;
            // Rounding down wraps both ways: with length 10, 13 becomes 3 and -3 becomes 7.
            d = after - std::floor(after / length) * length;
            return after >= length || after < 0.f;
        }
        case MovementMode::Default:
        case MovementMode::Once:
        default:
            d += step;
            if (d >= length) {
                d = length;
                return true;
            }
            // A backward step stops at the start but is not reported as an end, so onMoveEnd does
            // not fire there.
            d = std::max(d, 0.f);
            return false;
    }
}

eng::Transform* SplineMotor::UpdateMovement(eng::Transform* rigTransform, float rDeltaTime) {
    BezierSpline* path = mPath.Get();
    if (!path || !mHasStarted || mIsPaused) return rigTransform;
    // The speed is read at the fraction reached before this step, then the point below is taken at
    // the fraction after it.
    const bool endReached = Advance(_Speed.Evaluate(DistanceTravelledNormalized()) * rDeltaTime);
    const Vector3 point = path->GetPoint(DistanceTravelledNormalized());
    if (mLastPosition == Vector3::Zero()) mLastPosition = point;
    if (rigTransform) {
        rigTransform->SetPosition(point);
        // Two equal points give no direction to look along, so the rig keeps its rotation.
        if (towardMode == TowardMode::Movement && point != mLastPosition) {
            rigTransform->SetRotation(eng::Quaternion::LookRotation(point - mLastPosition, Vector3::Up()));
        } else if (towardMode == TowardMode::Anchor) {
            if (eng::Transform* anchor = mAnchorTransform.Get())
                rigTransform->SetRotation(
                    eng::Quaternion::LookRotation(anchor->GetPosition() - point, Vector3::Up()));
        }
    }
    // Updated only after the turn above, which needs the previous point.
    mLastPosition = point;
    if (endReached) {
        // Nowhere further to go on a path of zero length, whatever the mode.
        if (movementMode == MovementMode::Default || movementMode == MovementMode::Once || !HasLength())
            mHasStarted = false;
        // Fired last, after mHasStarted is cleared, so a listener that calls StartMovement again
        // is not undone by this step.
        onMoveEnd.Invoke();
    }
    return rigTransform;
}

int SplineMotor::ControlPointCount() const {
    const BezierSpline* path = mPath.Get();
    return path ? path->ControlPointCount() : 0;
}

Vector3 SplineMotor::GetControlPoint(int rIndex) const {
    const BezierSpline* path = mPath.Get();
    if (!path) return Vector3::Zero();
    // The spline holds its control points in its own local space, so its transform takes them into
    // the world.
    return path->GetTransform().TransformPoint(path->GetControlPoint(rIndex));
}

bool SplineMotor::GetNextControlPoint(int& current, bool& reverse) const {
    // With 4 control points a loop steps from 3 to 4 and wraps to 1, not 0; with a single one
    // there is no index 1, so the result is false.
    return StepWaypoint(movementMode, ControlPointCount(), 1, current, reverse);
}

}  // namespace Korvane
