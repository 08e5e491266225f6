#pragma once
// A unit's AI, split in two: the unit's senses and movement behind `AIController`, and the
// reusable behaviour states (`PatrolState`, `ChaseState`, `AssaultState`) that run on a
// `StateMachine<AIController>` and only talk to the unit through these operations.
//
// How this works: a unit kind (car, person) implements the operations below and builds a
// machine with the states it wants, then ticks it once per frame from its own update with the
// frame's scaled and unscaled deltas. Each state moves to another only when the machine has
// that class registered, so a unit without a chase or an assault state never enters one.

#include "engine/core/Vector3.h"

namespace Korvane {

class AIController {
public:
    virtual ~AIController() = default;

    /// Refreshes the held target from the unit's senses; true when one is held now.
    virtual bool TargetFound() = 0;
    /// A target is held and the unit sees it.
    virtual bool TargetInView() const = 0;
    /// The target is in view and within attack range.
    virtual bool TargetInAttack() const = 0;
    /// A target is held and closer than the chase distance.
    virtual bool TargetInChase() const = 0;
    /// Refreshes the held target; true when none is held any more.
    virtual bool TargetLost() = 0;
    /// The movement agent still has a path to follow.
    virtual bool AgentHasPath() const = 0;
    /// [Units: s] between random wander destinations.
    virtual float WanderInterval() const = 0;
    /// [Units: s] between attack attempts.
    virtual float AttackInterval() const = 0;
    /// [Units: s] of unseen chasing after which the chase may end.
    virtual float ChaseTime() const = 0;
    /// [Units: s] of waiting out of chase range after which the chase may end.
    virtual float ObserveTime() const = 0;
    virtual void StopAgent() = 0;
    /// Moves towards the held target.
    virtual void SetTargetDestination() = 0;
    /// Moves to a random point nearby.
    virtual void SetRandomDestination() = 0;
    /// One attack attempt.
    virtual void TryAttack() = 0;
    /// Turns the body by these Euler angles (degrees).
    virtual void RotateBody(eng::Vector3 eulers) = 0;
    /// The unit has a patrol route.
    virtual bool PatrolHasPath() const = 0;
    /// Begins the route from its start.
    virtual void StartPath() = 0;
    /// The current route point has been reached.
    virtual bool ArrivePathPoint() const = 0;
    /// Moves to the current route point, first advancing to the next one when `next`.
    virtual void SetPointDestination(bool next) = 0;
    /// Exploring towards a point of interest.
    virtual bool HasExplore() const = 0;
    virtual bool ArriveExplorePoint() const = 0;
    virtual void UpdateExploreMovement() = 0;
    virtual void CompleteExplore() = 0;
};

}  // namespace Korvane
