/*
 * Drives a patrolling unit one frame at a time through three branches tried in order: exploration,
 * wandering without a path, then path points. Exploration and path points share the frame counter
 * rotateAngle, which LookAround advances and OnUpdate resets; timer paces the wandering.
 */
#include "game/ai/PatrolState.h"

#include "game/ai/AssaultState.h"
#include "game/ai/ChaseState.h"
#include "game/ai/StateMachine.h"

namespace Korvane {

bool PatrolState::LookAround(AIController& ai, int q) {
    // With q = 90, counts 0-89 turn left, 90-269 right and 270-359 left, so the steps cancel out.
    // The counter then stays at 360 until the caller zeroes it; without that the next look-around
    // would end at once.
    if (rotateAngle >= 4 * q) return false;
    const int quarter = rotateAngle / q;
    const float step = (quarter == 0 || quarter == 3) ? -1.f : 1.f;
    ai.RotateBody({0.f, step, 0.f});
    ++rotateAngle;
    return true;
}

void PatrolState::OnInit(StateMachine<AIController>& fsm) {
    if (fsm.Owner()->PatrolHasPath()) fsm.Owner()->StartPath();
}

void PatrolState::OnEnter(StateMachine<AIController>& fsm) {
    timer = 0.f;
    rotateAngle = 0;
    // Resume the route point the unit was heading for before a chase.
    if (fsm.Owner()->PatrolHasPath()) fsm.Owner()->SetPointDestination(false);
}

void PatrolState::OnLeave(StateMachine<AIController>& /*fsm*/, bool /*isShutdown*/) {
    timer = 0.f;
    rotateAngle = 0;
}

void PatrolState::OnUpdate(StateMachine<AIController>& fsm, float elapseSeconds, float /*realElapseSeconds*/) {
    AIController& ai = *fsm.Owner();
    if (ai.HasExplore()) {
        ai.UpdateExploreMovement();
        if (ai.ArriveExplorePoint()) {
            if (LookAround(ai, ExploreQuarter)) {
                ai.StopAgent();
            } else {
                timer = 0.f;
                rotateAngle = 0;
                ai.CompleteExplore();
            }
        }
    } else if (!ai.PatrolHasPath()) {
        timer -= elapseSeconds;
        // OnEnter leaves the timer at 0, so the first wandering update picks a destination
        // immediately.
        if (timer <= 0.f || !ai.AgentHasPath()) {
            ai.SetRandomDestination();
            timer = ai.WanderInterval();
        }
    } else if (ai.ArrivePathPoint()) {
        if (LookAround(ai, RouteQuarter)) {
            ai.StopAgent();
        } else {
            rotateAngle = 0;
            ai.SetPointDestination(true);
        }
    }

    // Tested after the movement step; ChangeState runs OnLeave at once, so timer and rotateAngle
    // are already zero when it returns.
    if (ai.TargetFound()) {
        if (ai.TargetInView() && fsm.HasState<AssaultState>())
            ChangeState<AssaultState>(fsm);
        else if (fsm.HasState<ChaseState>())
            ChangeState<ChaseState>(fsm);
    }
}

}  // namespace Korvane
