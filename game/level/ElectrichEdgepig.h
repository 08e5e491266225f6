#pragma once
// The electric trap: it shocks the player's car at once when it drives in and again every
// `data.damageInterval` seconds while it stays; leaving stops the shocks, and coming back
// shocks again at once. The damage goes through the car's shared damage step with the
// electric-shock hit effect.

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/level/TrapItem.h"

namespace eng {
class Collider;
class Reflector;
}  // namespace eng

namespace Korvane {

class ElectrichEdgepig : public TrapItem {
public:
    static void Reflect(eng::Reflector& r);

    /// The hit effect passed with each shock (an "Entity" table id).
    static constexpr int ShockEffectId = 70014;

    eng::RoutineHandle damageRoutine;

    bool IsDamaging() const { return IsRunning(damageRoutine); }

    void OnTriggerEnter(eng::Collider& other) override;
    void OnTriggerExit(eng::Collider& other) override;

private:
    eng::Routine Damage(eng::Ref<eng::Collider> other);
};

}  // namespace Korvane
