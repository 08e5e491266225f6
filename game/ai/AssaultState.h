#pragma once
#include "game/ai/AIController.h"
#include "game/ai/State.h"

namespace Korvane {

/// Attacks a seen target: closes in while it is out of attack range, otherwise stands and
/// attacks once per attack interval (game time). A target out of view sends the unit to
/// `ChaseState` when still within chase range, else to `PatrolState`. The next-attack time
/// survives leaving and re-entering, so a unit coming back after the interval attacks at once.
class AssaultState final : public State<AIController> {
public:
    /// [Units: s, game time] of the next allowed attack.
    float timer = 0.f;

protected:
    void OnUpdate(StateMachine<AIController>& fsm, float elapseSeconds, float realElapseSeconds) override;
};

}  // namespace Korvane
