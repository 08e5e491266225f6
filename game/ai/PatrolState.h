#pragma once
#include "game/ai/AIController.h"
#include "game/ai/State.h"

namespace Korvane {

/// Walks the unit's route point by point, looking around at each one (90° left, 180° right,
/// 90° back: 360 frames), or wanders between random points when it has no route, or finishes
/// an exploration with a half-size look-around (180 frames). A target found sends the unit to
/// `AssaultState` when in view, else (or without an assault state) to `ChaseState`.
class PatrolState final : public State<AIController> {
public:
    /// [Units: degrees] of the route-point and exploration look-around quarters.
    static constexpr int RouteQuarter = 90;
    static constexpr int ExploreQuarter = 45;

    float timer = 0.f;
    int rotateAngle = 0;

    /// One frame of the look-around with quarter `q`: turns the body 1 degree (left in the first
    /// and last quarter, right in the middle two) and returns true; false once the turn is done.
    bool LookAround(AIController& ai, int q);

protected:
    void OnInit(StateMachine<AIController>& fsm) override;
    void OnEnter(StateMachine<AIController>& fsm) override;
    void OnUpdate(StateMachine<AIController>& fsm, float elapseSeconds, float realElapseSeconds) override;
    void OnLeave(StateMachine<AIController>& fsm, bool isShutdown) override;
};

}  // namespace Korvane
