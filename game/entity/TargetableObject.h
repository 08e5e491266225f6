#pragma once
#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/physics/Collider.h"
#include "game/entity/CampType.h"
#include "game/entity/DamageType.h"
#include "game/entity/Entity.h"
#include "game/entity/HPBarPoint.h"
#include "game/entity/ImpactData.h"
#include "game/entity/TargetableObjectData.h"

namespace Korvane {

/// Base of everything with hit points and a camp. It holds the damage, healing and death
/// rules every unit shares; derived units add effects, sounds and pushes around them.
///
/// Damage step (`ApplyDamage`): the percent kinds scale the damage by `MaxHP`; the damage is
/// truncated toward zero; the normal kinds are absorbed by the shield first; HP drops by the
/// rest; the HP bar shows the fall; at HP 0 or below the object dies (`OnDead`: the dead
/// action, then the hide). A hidden object, or one shown without a record, takes no damage
/// and no healing, and the dead action runs once per show.
class TargetableObject : public Entity {
public:
    /// Runs once when the object dies; others add to it. Cleared when the object is hidden.
    eng::Event<> OnDeadAction;

    eng::Collider* CachedCollider() const { return m_CachedCollider.Get(); }
    /// The record received at show time, or null.
    TargetableObjectData* GetData() const { return m_Data.get(); }
    /// The HP-bar anchor among the object's children, or null.
    HPBarPoint* hpbarPoint() const { return m_hpbarPoint.Get(); }
    /// HP below 1; also true without a record (an inert object is nobody's target).
    bool IsDead() const { return !m_Data || m_Data->HP() < 1; }

    virtual ImpactData GetImpactData() const = 0;
    virtual CampType Camp() const = 0;
    /// The shared damage step; `HitEffectID` and `HitSoundID` are for derived units.
    virtual void ApplyDamage(Entity* attacker, float damageHP, DamageType damageType, int HitEffectID,
                             int HitSoundID);
    /// Pushes the collider's rigid body with `force` at this object's position (continuous
    /// force); nothing without a body.
    virtual void ApplyHitForce(eng::Vector3 force);
    /// Heals by `RecoverNum` HP, or by that fraction of `MaxHP` when `isPercent`; capped at `MaxHP`.
    void RecoverHp(float RecoverNum, bool isPercent);

    /// Trigger contact: this object's contact attack goes to `other` if it is a hostile
    /// targetable object.
    void OnTriggerEnter(eng::Collider& other) override;

protected:
    void OnInit(const fw::UserData& userData) override;
    void OnRecycle() override;
    void OnShow(const fw::UserData& userData) override;
    void OnHide(bool isShutdown, const fw::UserData& userData) override;
    /// Death: the dead action (once per show), then the hide (while still shown).
    virtual void OnDead(Entity* attacker);

    std::shared_ptr<TargetableObjectData> m_Data;
    eng::Ref<eng::Collider> m_CachedCollider;

private:
    void ShowHPBar(float fromHPRatio, float toHPRatio);

    eng::Ref<HPBarPoint> m_hpbarPoint;
    bool m_deadActionDone = false;
};

}  // namespace Korvane
