#pragma once
// Weapons and what they fire.
//
// How this works: a car shows its `Weapon` with a `WeaponData`; the weapon attaches itself at
// the car's "Weapon Point" and, from a second after the show, asks its `FieldOfView` every
// 0.2 s for the nearest hostile unit in view. Each frame it turns to that target (or copies
// the car's heading, or sweeps), recharges while `InCharging`, and otherwise fires a volley
// when the target is closer than the attack radius and a whole volley is left: one `Bullet`
// per spread entry, at most once per attack interval. An empty weapon recharges fully before
// it fires again. In laser mode it switches its `Laser` beams instead. Bullets carry the
// owning car's attack bonus; the reload bonuses come through `UnitServices`.

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "game/ai/FieldOfView.h"
#include "game/entity/Entity.h"
#include "game/units/WeaponData.h"

namespace eng {
class Transform;
}

namespace Korvane {

class Laser;
class TargetableObject;

class Weapon : public Entity {
public:
    static constexpr const char* AttachPoint = "Weapon Point";
    static constexpr const char* FirePoint = "Fire Point";

    WeaponData* GetWeaponData() const { return m_Data.get(); }
    /// The unit the weapon is attached to, or null.
    TargetableObject* Owner() const { return chariot.Get(); }

    float ChargedValue = 1.f;
    bool InCharging = false;
    bool LookForward = false;

    int MaxAmmon() const;
    /// Whole volleys left.
    int Ammon() const;
    /// Fraction of a full charge regained per second, bonuses included.
    float ChargedSpeed() const;
    eng::Transform* ViewTarget() const { return m_Target.Get(); }
    bool TargetInAttack() const;
    FieldOfView* FOV() const { return m_FOV.Get(); }
    const std::vector<eng::Ref<Laser>>& Lasers() const { return m_Lasers; }
    bool InEmitting() const { return inEmitting; }

    void SetTarget(eng::Transform* target);
    eng::Transform* GetTarget();
    void ActiveFOV(bool active);
    void RenderFOV(bool active);
    void ChargePower(float time);
    void UsePower(float time);
    void TryAttack() {}

    /// What the reload bonuses divide the charge speed by. Either sign of a bonus shortens the
    /// reload, and the divisor never drops below 0.1, so no bonus stalls or slows charging.
    static float ReloadDivisor(float rewardFactor, float upgradeEffect);

protected:
    void OnInit(const fw::UserData& userData) override;
    void OnShow(const fw::UserData& userData) override;
    void OnHide(bool isShutdown, const fw::UserData& userData) override;
    void OnAttachTo(fw::EntityLogic* parent, eng::Transform* parentTransform,
                    const fw::UserData& userData) override;
    void OnAttached(fw::EntityLogic* child, eng::Transform* parentTransform,
                    const fw::UserData& userData) override;
    void OnDetached(fw::EntityLogic* child, const fw::UserData& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

private:
    void LookAtTarget();
    void Fire();
    void ReadyToFire();
    void Emit(bool emit);
    eng::Vector3 FirePosition(eng::Vector2 entry) const;
    eng::Quaternion FireRotation(eng::Vector2 entry) const;
    const eng::Transform& FireTransform() const;

    std::shared_ptr<WeaponData> m_Data;
    float m_NextAttackTime = 0.f;
    eng::Ref<eng::Transform> m_FirePoint;
    eng::Ref<TargetableObject> chariot;
    std::vector<eng::Ref<Laser>> m_Lasers;
    bool inEmitting = false;
    eng::Ref<FieldOfView> m_FOV;
    eng::Ref<eng::Transform> m_Target;
};

}  // namespace Korvane
