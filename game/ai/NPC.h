#pragma once
#include <utility>
#include <vector>

#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/ai/Explosive.h"
#include "game/ai/Hit.h"
#include "game/ai/TransformRecord.h"

namespace eng {
class Reflector;
}  // namespace eng

namespace Korvane {

class NPCController;

/// The root of a ground unit built with the NPC kit (see NPCController.h). It records the local
/// poses of its children when it wakes so a pooled unit can be put back together (`Restore`),
/// switches its `IReactivate` parts with the unit, and chooses between the animated body and
/// the physical one:
///   - without a `ragdoll` root the controller's own collider and animator stay on, and the
///     body's drag is normal (1, angular 0.05) when physical and 999 (held still) otherwise;
///   - with one, the ragdoll's colliders and bodies take over when physical (non-kinematic),
///     and the controller's collider and animator only run while animated.
/// Subclasses (the persons' adaptor) override the virtual steps.
class NPC : public eng::Behaviour {
public:
    static void Reflect(eng::Reflector& r);

    eng::Ref<NPCController> controller;
    eng::Ref<eng::Transform> ragdoll;
    eng::Ref<eng::SoundClip> roar;
    std::vector<eng::Ref<eng::SoundClip>> attackSounds;
    eng::Ref<eng::SoundSource> audioSource;

    /// The controller's transform (the moving object), or this object's without a controller.
    eng::Transform& Transform() const;
    NPCController* Controller() const { return controller.Get(); }

    /// Stores the local pose of every descendant (inactive ones too), not this object's own.
    void Record();
    /// Puts every recorded descendant that still exists back into its recorded pose.
    void Restore();
    bool HasRecord(const eng::Transform& child) const;

    /// Enables the unit: every IReactivate part goes inactive then active, then the animated body.
    virtual void Activate();
    /// OnInactive on every part, the physical body, and the NPC disabled.
    virtual void Deactivate();
    virtual void Recycle() { Restore(); }
    virtual void Ragdoll(bool active);
    /// Adds `hit.force` at `hit.point` to the body attached to `hit.collider`, if any.
    virtual void ApplyHitForce(const Hit& hit);
    virtual void ApplyExplosionForce(const Explosive& explosive);
    /// The unit's target for stand-alone behaviours; none here.
    virtual eng::Transform* GetTarget() { return nullptr; }
    /// The attack lands (the attack clip's "FightHit"): plays an attack sound here.
    virtual void ApplyAttack() { PlayAttackAudio(); }
    virtual void ApplyHit(const Hit& hit) { ApplyHitForce(hit); }
    virtual void ApplyExplosion(const Explosive& explosive) { ApplyExplosionForce(explosive); }

    void PlayRoarAudio();
    void PlayAttackAudio();

    void Awake() override;

private:
    std::vector<std::pair<eng::Ref<eng::Transform>, TransformRecord>> record_trans;
};

}  // namespace Korvane
