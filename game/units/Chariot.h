#pragma once
// Cars: the player's car and the enemy cars, and what they share.
//
// How this works: a car is a targetable entity shown with a `ChariotData` (built from its
// "Chariot" row). At show it is set down so that its box or capsule collider's bottom touches
// the ground plane of its group, renamed "Chariot ({id})", and it shows its weapon, which
// attaches itself to the car; the car tracks its weapon and view-range children through the
// attach and detach callbacks. Damage shows a hit effect and plays a hit sound chosen by the
// kind of attacker (bullet, car or other), then goes through the shared damage step; death
// shakes the camera and leaves an explosion effect and sound behind the hidden car. Ramming a
// hostile car deals the car's contact attack (0), so it shows the other car's hit effect only.
// The player's car drives itself from the touch stick every physics step (`PlayerChariot`).
// The game mode, which lives above this library, is reached through `UnitServices`.

#include <memory>

#include "engine/core/Ref.h"
#include "game/entity/TargetableObject.h"
#include "game/units/ChariotData.h"
#include "game/units/Weapon.h"

namespace eng {
class Animator;
struct Collision;
class Transform;
}  // namespace eng

namespace Korvane {

class Chariot : public TargetableObject {
public:
    /// Seconds a car's hit and death effects stay.
    static constexpr float EffectKeepTime = 3.f;

    /// The attached weapon, or null.
    Korvane::Weapon* Weapon() const { return m_Weapon.Get(); }
    /// The attached view-range ring, or null.
    Entity* Range() const { return m_Range.Get(); }
    /// The weapon's current target; null without a weapon.
    eng::Transform* ViewTarget() const;
    float AttackUp() const;
    /// The record shown with, or null.
    ChariotData* GetChariotData() const { return m_Data.get(); }
    /// The first animator among the car's objects (cached at init), or null.
    eng::Animator* ChariotAnimator() const { return m_ChariotAnimator.Get(); }

    ImpactData GetImpactData() const override;
    CampType Camp() const override;
    /// Hit effect and sound by the kind of attacker, then the shared damage step (no HP loss
    /// under the `noHarm` test flag). Nothing at all for a dead car.
    void ApplyDamage(Entity* attacker, float damageHP, DamageType damageType, int HitEffectID,
                     int HitSoundID) override;

    void OnCollisionEnter(const eng::Collision& collision) override;

protected:
    void OnInit(const fw::UserData& userData) override;
    void OnShow(const fw::UserData& userData) override;
    void OnAttached(fw::EntityLogic* child, eng::Transform* parentTransform,
                    const fw::UserData& userData) override;
    void OnDetached(fw::EntityLogic* child, const fw::UserData& userData) override;
    void OnDead(Entity* attacker) override;

    /// Shows `effectId` at the car's local position for `EffectKeepTime`.
    void ShowEffectHere(int effectId, eng::Quaternion rotation) const;
    /// Puts the car's collider bottom on the group's ground plane (y 0).
    void SetOnGround();

    std::shared_ptr<ChariotData> m_Data;
    eng::Ref<Korvane::Weapon> m_Weapon;
    eng::Ref<Entity> m_Range;

private:
    eng::Ref<eng::Animator> m_ChariotAnimator;
};

}  // namespace Korvane
