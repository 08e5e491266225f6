/*
 * Runs one repeating damage routine while the player is in the trigger, with damageRoutine as the
 * handle that entry and exit both check.
 */
#include "game/level/ElectrichEdgepig.h"

#include "engine/core/ComponentRegistry.h"  // Reflector::Base
#include "engine/core/GameObject.h"
#include "engine/core/Reflector.h"
#include "engine/core/Wait.h"
#include "engine/physics/Collider.h"
#include "game/entity/TargetableObject.h"

namespace Korvane {

void ElectrichEdgepig::Reflect(eng::Reflector& r) {
    r.Base<TrapItem>();
}

void ElectrichEdgepig::OnTriggerEnter(eng::Collider& other) {
    // A Player collider that enters while the routine runs starts no second one, so shocks do not
    // stack.
    if (!other.GetGameObject().HasTag("Player") || IsRunning(damageRoutine)) return;
    damageRoutine = StartRoutine(Damage(&other));
}

void ElectrichEdgepig::OnTriggerExit(eng::Collider& other) {
    if (!other.GetGameObject().HasTag("Player") || !IsRunning(damageRoutine)) return;
    StopRoutine(damageRoutine);
    damageRoutine = {};
}

eng::Routine ElectrichEdgepig::Damage(eng::Ref<eng::Collider> other) {
    for (;;) {
        // The collider is looked up anew each round, because it may have gone during the wait.
        if (eng::Collider* collider = other.Get(); collider && collider->GetGameObject().HasTag("Player")) {
            if (auto* car = dynamic_cast<TargetableObject*>(collider->GetGameObject().GetComponent<Entity>()))
                car->ApplyDamage(nullptr, data.DamageValue(), data.GetDamageType(), ShockEffectId, 0);
        }
        // Waiting outside the checks makes every round suspend; a round without a target would
        // otherwise loop forever.
        co_await eng::Wait::Seconds{data.DamageInterval()};
    }
}

}  // namespace Korvane
