/*
 * Runs two separate clocks, one for unseen chasing and one for waiting out of range; either
 * running out allows the end of the chase.
 */
#include "game/ai/ChaseState.h"

#include "game/ai/AssaultState.h"
#include "game/ai/PatrolState.h"
#include "game/ai/StateMachine.h"

namespace Korvane {

void ChaseState::OnEnter(StateMachine<AIController>& /*fsm*/) {
    chaseTimer = 0.f;
    observeTimer = 0.f;
}

void ChaseState::OnUpdate(StateMachine<AIController>& fsm, float elapseSeconds, float /*realElapseSeconds*/) {
    AIController& ai = *fsm.Owner();
    if (!ai.TargetInChase()) {
        ai.StopAgent();
        observeTimer += elapseSeconds;
    } else if (!ai.TargetInView()) {
        ai.SetTargetDestination();
        chaseTimer += elapseSeconds;
    } else if (fsm.HasState<AssaultState>()) {
        ChangeState<AssaultState>(fsm);
        return;
    } else {
        ai.StopAgent();
    }
    // Order matters: TargetLost refreshes the held target, so it runs only after a time is up, and
    // even without a patrol state.
    if ((chaseTimer >= ai.ChaseTime() || observeTimer >= ai.ObserveTime()) && ai.TargetLost() &&
        fsm.HasState<PatrolState>())
        ChangeState<PatrolState>(fsm);
}

}  // namespace Korvane
