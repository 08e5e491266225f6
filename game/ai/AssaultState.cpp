/*
 * Picks one action per tick: view decides between fighting and leaving, range between closing in
 * and attacking.
 */
#include "game/ai/AssaultState.h"

#include "engine/core/World.h"
#include "game/ai/ChaseState.h"
#include "game/ai/PatrolState.h"
#include "game/ai/StateMachine.h"

namespace Korvane {

void AssaultState::OnUpdate(StateMachine<AIController>& fsm, float /*elapseSeconds*/,
                            float /*realElapseSeconds*/) {
    AIController& ai = *fsm.Owner();
    if (ai.TargetInView()) {
        if (!ai.TargetInAttack()) {
            ai.SetTargetDestination();
            return;
        }
        ai.StopAgent();
        const float now = eng::Time::GetTime();
        // With an interval of 2 s, an attack at 10 s blocks the next until 12 s.
        if (now >= timer) {
            ai.TryAttack();
            timer = now + ai.AttackInterval();
        }
        return;
    }
    // With neither state registered the unit stays here, and its last movement order stands.
    if (fsm.HasState<ChaseState>() && ai.TargetInChase())
        ChangeState<ChaseState>(fsm);
    else if (fsm.HasState<PatrolState>())
        ChangeState<PatrolState>(fsm);
}

}  // namespace Korvane
