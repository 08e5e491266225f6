#pragma once
// The AI of an enemy soldier, on the shared patrol, chase and assault states.
//
// How this works: `Start` builds a machine "person" with a `PatrolState`, an `AssaultState`
// and, when the soldier's row asks for it, a `ChaseState`, and starts it in patrol. The
// soldier's senses are what it was told: its view target (set only when a bullet of a living
// shooter hits it) or else the sound target a shouting comrade reported. Attacks only play
// the attack animation; the shot leaves at the animation's strike (the "FightHit" event).
// Routes work as for cars; a point to investigate is run to at run speed.

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "game/ai/AIController.h"
#include "game/ai/RoutePosition.h"
#include "game/ai/StateMachine.h"

namespace Korvane {

class EnemyPerson;
class NPCController;
class PersonData;
class Polyline;

class PersonAI final : public AIController {
public:
    explicit PersonAI(EnemyPerson& person) : m_npc(person) {}

    void Start();
    void Update();
    void Stop();
    bool IsRunning() const { return machine.IsRunning(); }
    const StateMachine<AIController>& Machine() const { return machine; }
    eng::Transform* Target() const { return target.Get(); }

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
    void TryAttack() override;
    void RotateBody(eng::Vector3 eulers) override;
    bool PatrolHasPath() const override;
    void StartPath() override;
    bool ArrivePathPoint() const override;
    void SetPointDestination(bool next) override;
    bool HasExplore() const override;
    bool ArriveExplorePoint() const override;
    void UpdateExploreMovement() override;
    void CompleteExplore() override;

private:
    PersonData* Data() const;
    NPCController* Controller() const;
    Polyline* Route() const;
    float DistanceToTarget() const;

    StateMachine<AIController> machine;
    eng::Ref<eng::Transform> target;
    EnemyPerson& m_npc;
    RoutePosition m_route;
};

}  // namespace Korvane
