#pragma once
// The AI of an enemy car (and of a vulture): it only decides where the car drives. The car's
// weapon finds, turns to and fires at targets by itself; the AI reads what the weapon holds.
//
// How this works: `Start` builds a machine "chariot" with a `PatrolState` and, when the car's
// row asks for it (`ChaseState` 1), a `ChaseState`, and starts it in patrol; `Update` ticks it
// from the car's update; `Stop` clears it. Patrol walks the car's route at walk speed (once,
// loop or ping-pong by the route's mode), or wanders without one; chase follows the weapon's
// target at run speed. A route that has ended (once) keeps the car at its last point, and a
// route without waypoints counts as none, so the car wanders instead of driving to the
// route object's own position.

#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "game/ai/AIController.h"
#include "game/ai/NPCController.h"
#include "game/ai/RoutePosition.h"
#include "game/ai/StateMachine.h"

namespace Korvane {

class Chariot;
class ChariotData;
class Polyline;

class ChariotAI final : public AIController {
public:
    ChariotAI(Chariot& car, NPCController& controller);

    void Start();
    void Update();
    void Stop();
    eng::Transform* Target() const { return target.Get(); }
    bool IsRunning() const { return machine.IsRunning(); }
    const StateMachine<AIController>& Machine() const { return machine; }
    int PathIndex() const { return m_route.Index(); }
    bool PathReverse() const { return m_route.Reverse(); }
    eng::Vector3 PathPoint() const { return m_route.Point(); }

    bool TargetFound() override;
    bool TargetInView() const override;
    bool TargetInAttack() const override;
    bool TargetInChase() const override;
    bool TargetLost() override;
    bool AgentHasPath() const override;
    float WanderInterval() const override;
    float AttackInterval() const override;
    float ChaseTime() const override;
    float ObserveTime() const override;
    void StopAgent() override;
    void SetTargetDestination() override;
    void SetRandomDestination() override;
    void TryAttack() override {}
    void RotateBody(eng::Vector3 /*eulers*/) override {}
    bool PatrolHasPath() const override;
    void StartPath() override;
    bool ArrivePathPoint() const override;
    void SetPointDestination(bool next) override;
    bool HasExplore() const override { return false; }
    bool ArriveExplorePoint() const override { return false; }
    void UpdateExploreMovement() override {}
    void CompleteExplore() override {}

private:
    ChariotData* Data() const;
    Polyline* Route() const;
    /// Points the weapon along the car while a target is held (the car tells its weapon).
    void LookForward(bool on) const;

    StateMachine<AIController> machine;
    eng::Ref<eng::Transform> target;
    Chariot& m_npc;
    eng::Ref<NPCController> m_controller;
    RoutePosition m_route;
};

}  // namespace Korvane
