/*
 * Carries a unit from show to death. OnShow takes the data record and opens the HP-bar anchor, and
 * OnHide closes it again. Contact goes out through AIUtility, while damage and healing come in
 * through ApplyDamage and RecoverHp, which turn amounts into whole numbers, change the record and
 * report a changed ratio to the bar. Death leads through OnDead to the hide. Both the record and
 * the available state are checked first, so a hidden unit is left unchanged.
 */
#include "game/entity/TargetableObject.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "framework/log/Log.h"
#include "game/entity/AIUtility.h"
#include "game/entity/EntityExtension.h"
#include "game/entity/HPBarPoint.h"
#include "game/entity/TargetableObjectHooks.h"

namespace Korvane {

namespace {

// Truncated toward zero; a negative or not-a-number amount is none, a huge one the largest int.
int32_t WholeAmount(float value) {
    // Written as a negation because a not-a-number value fails every comparison and so lands here
    // too.
    if (!(value > 0.f)) return 0;
    // The largest int rounds up to 2147483648 as a float, so this catches every value the cast
    // below could not hold.
    if (value >= static_cast<float>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(value);
}

// Callers add and subtract in 64 bits and clamp here, so HP -5 minus 2147483647 stops at the
// smallest int instead of overflowing.
int32_t Saturate(int64_t value) {
    if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

bool IsPercent(DamageType type) {
    return type == DamageType::percentNormalDamage || type == DamageType::percentPiercingDamage;
}

bool IsShielded(DamageType type) {
    return type == DamageType::normalDamage || type == DamageType::percentNormalDamage;
}

}  // namespace

void TargetableObject::OnInit(const fw::UserData& userData) {
    Entity::OnInit(userData);
    if (!m_CachedCollider) m_CachedCollider = GetGameObject().GetComponent<eng::Collider>();
    m_hpbarPoint = GetGameObject().GetComponentInChildren<HPBarPoint>(true);
}

void TargetableObject::OnRecycle() {
    Entity::OnRecycle();
    OnDeadAction.RemoveAllListeners();
    if (HPBarPoint* point = m_hpbarPoint.Get()) point->Available = false;
}

void TargetableObject::OnShow(const fw::UserData& userData) {
    Entity::OnShow(userData);
    // Instances are reused, so each show has to allow the dead action again.
    m_deadActionDone = false;
    m_Data = std::dynamic_pointer_cast<TargetableObjectData>(userData);
    if (!m_Data) {
        fw::Log::Error("Targetable object data is invalid.");
        // Leaves before the anchor is made available, so an object without a record gets no bar.
        return;
    }
    if (HPBarPoint* point = m_hpbarPoint.Get()) {
        point->Id = Id();
        point->Available = true;
        // Both ratios are the same because nothing has changed yet; the bar just appears at the
        // current level.
        if (point->keepShow) ShowHPBar(m_Data->HPRatio(), m_Data->HPRatio());
    }
}

void TargetableObject::OnHide(bool isShutdown, const fw::UserData& userData) {
    Entity::OnHide(isShutdown, userData);
    // A pooled instance is shown again without a recycle: the next unit must not inherit this
    // one's dead action, nor its bar.
    OnDeadAction.RemoveAllListeners();
    if (HPBarPoint* point = m_hpbarPoint.Get()) point->Available = false;
}

void TargetableObject::OnTriggerEnter(eng::Collider& other) {
    if (!m_Data || !Available()) return;
    const ImpactData impact = GetImpactData();
    AIUtility::ApplyDamage(this, other, impact.Attack(), DamageType::normalDamage, 0, 0);
}

void TargetableObject::ApplyHitForce(eng::Vector3 force) {
    eng::Collider* collider = m_CachedCollider.Get();
    if (!collider) return;
    if (eng::RigidBody* body = collider->AttachedRigidBody())
        body->AddForceAtPosition(force, GetTransform().GetPosition(), eng::ForceMode::Force);
}

void TargetableObject::ApplyDamage(Entity* attacker, float damageHP, DamageType damageType,
                                   int /*HitEffectID*/, int /*HitSoundID*/) {
    if (!m_Data || !Available()) return;
    // Here damageHP is a fraction: 0.25 of a MaxHP of 200 makes 50.
    if (IsPercent(damageType)) damageHP = static_cast<float>(m_Data->MaxHP()) * damageHP;
    int32_t damage = WholeAmount(damageHP);
    const int32_t shield = m_Data->CurShield();
    // With damage 50, a shield of 30 drops to 0 and 20 goes on to HP; a shield of 80 drops to 30
    // and HP is untouched.
    if (IsShielded(damageType) && shield > 0) {
        if (shield < damage) {
            damage -= shield;
            m_Data->SetCurShield(0);
        } else {
            m_Data->SetCurShield(shield - damage);
            damage = 0;
        }
    }
    const float before = m_Data->HPRatio();
    m_Data->SetHP(Saturate(static_cast<int64_t>(m_Data->HP()) - damage));
    const float after = m_Data->HPRatio();
    // A hit the shield absorbs in full leaves the ratio as it was and shows no bar. This comes
    // before OnDead, whose hide makes the anchor unavailable.
    if (after < before) ShowHPBar(before, after);
    if (m_Data->HP() <= 0) OnDead(attacker);
}

void TargetableObject::OnDead(Entity* /*attacker*/) {
    if (!m_deadActionDone) {
        // Set before the call, so a listener that damages this object again cannot run the action
        // twice.
        m_deadActionDone = true;
        OnDeadAction.Invoke();
    }
    // Asked after the action, since a listener may already have hidden the object.
    if (Available()) EntityExtension::HideEntity(*this);
}

void TargetableObject::RecoverHp(float RecoverNum, bool isPercent) {
    if (!m_Data || !Available()) return;
    // Negative amounts become 0, so healing cannot lower HP. A quarter of a MaxHP of 150 is 37.5
    // and heals 37.
    const int32_t amount =
        WholeAmount(isPercent ? static_cast<float>(m_Data->MaxHP()) * RecoverNum : RecoverNum);
    const float before = m_Data->HPRatio();
    m_Data->SetHP(Saturate(static_cast<int64_t>(m_Data->HP()) + amount));
    const float after = m_Data->HPRatio();
    // At full HP the cap in SetHP keeps the ratio unchanged, and no bar is shown.
    if (after > before) ShowHPBar(before, after);
}

void TargetableObject::ShowHPBar(float fromHPRatio, float toHPRatio) {
    HPBarPoint* point = m_hpbarPoint.Get();
    if (!point) return;
    const TargetableObjectHooks* hooks = TargetableObjectHooks::Find();
    // Without hooks, or with this one unset, the change simply goes undrawn.
    if (hooks && hooks->showHPBar) hooks->showHPBar(*point, fromHPRatio, toHPRatio, *this);
}

}  // namespace Korvane
