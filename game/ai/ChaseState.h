#pragma once
#include "game/ai/AIController.h"
#include "game/ai/State.h"

namespace Korvane {

/// Follows a target that is near but unseen; stands and waits while it is out of chase range.
/// A target in range and in view hands over to `AssaultState`. Once either the unseen chase or
/// the wait has lasted its time, every frame asks whether the target is lost, and a lost target
/// ends the chase in `PatrolState`. The timers are not reset while chasing.
class ChaseState final : public State<AIController> {
public:
    float chaseTimer = 0.f;
    float observeTimer = 0.f;

protected:
    void OnEnter(StateMachine<AIController>& fsm) override;
    void OnUpdate(StateMachine<AIController>& fsm, float elapseSeconds, float realElapseSeconds) override;
};

}  // namespace Korvane
