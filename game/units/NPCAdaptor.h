#pragma once
#include "engine/core/Ref.h"
#include "game/ai/NPC.h"

namespace Korvane {

class EnemyPerson;

/// The NPC root of an enemy soldier. Its body is the controller's own capsule, never ragdoll
/// parts: `useRigidbody` (set by the soldier) decides whether the capsule stays a loose
/// physical body (alive, or killed with a push) or goes limp and kinematic (killed in place).
/// The attack clip's strike makes the soldier fire.
class NPCAdaptor final : public NPC {
public:
    static void Reflect(eng::Reflector& r);

    eng::Ref<EnemyPerson> role;
    bool useRigidbody = false;

    /// Takes the soldier on this object as its role, then activates as every NPC does.
    void Activate() override;
    /// Ignores `active`: only `useRigidbody` counts (see the class comment).
    void Ragdoll(bool active) override;
    /// The attack sound, then the soldier's shot.
    void ApplyAttack() override;
};

}  // namespace Korvane
