#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/Ref.h"
#include "game/entity/TargetableObjectData.h"
#include "game/level/Polyline.h"

namespace Korvane {

class WeaponData;

/// The record of a car of any camp, filled from its "Chariot" row (the type id) and carrying
/// the record of the weapon it shows. Without a row every stat stays 0 and there is no weapon
/// record. HP starts at `MaxHP`, which adds the built-in and extra HP bonuses to the base.
class ChariotData : public TargetableObjectData {
public:
    ChariotData(int32_t entityId, int32_t typeId, CampType camp);

    /// m_MaxHP + trunc((ExtraHpUp + HpUp) × m_MaxHP), in single precision.
    int32_t MaxHP() const override { return MaxHPWith(ExtraHpUp); }
    int32_t FinalHpUp() const { return FinalHpUpWith(ExtraHpUp); }
    /// The same with `extraHpUp` in place of ExtraHpUp (for a record this one stands in for).
    int32_t MaxHPWith(float extraHpUp) const;
    int32_t FinalHpUpWith(float extraHpUp) const;
    /// Derived from the bonuses; setting it changes nothing.
    void SetFinalHpUp(int32_t /*value*/) {}
    /// Speed × (1 + SpeedUp + ExtraSpeedUp).
    float Speed() const { return m_Speed * (m_BasicSpeedUp + ExtraSpeedUp + 1.f); }
    float FinalSpeedUp() const { return m_BasicSpeedUp + ExtraSpeedUp; }
    float FinalAttackUp() const { return m_BasicAttackUp + ExtraAttackUp; }

    /// The weapon record this car shows; replaced when the car changes weapon.
    const std::shared_ptr<WeaponData>& GetWeaponData() const { return m_WeaponData; }
    void SetWeaponData(std::shared_ptr<WeaponData> data) { m_WeaponData = std::move(data); }

    int32_t BaseMaxHP() const { return m_MaxHP; }
    float BaseSpeed() const { return m_Speed; }
    int32_t DeadEffectId() const { return m_DeadEffectId; }
    int32_t DeadSoundId() const { return m_DeadSoundId; }
    float BasicSpeedUp() const { return m_BasicSpeedUp; }
    int32_t BasicHpUp() const { return m_BasicHpUp; }
    float BasicAttackUp() const { return m_BasicAttackUp; }
    int32_t BulletHitEffectId() const { return m_BulletHitEffectId; }
    void SetBulletHitEffectId(int32_t id) { m_BulletHitEffectId = id; }
    int32_t BulletHitSoundId() const { return m_BulletHitSoundId; }
    void SetBulletHitSoundId(int32_t id) { m_BulletHitSoundId = id; }
    int32_t ChariotHitEffectId() const { return m_ChariotHitEffectId; }
    void SetChariotHitEffectId(int32_t id) { m_ChariotHitEffectId = id; }
    int32_t ChariotHitSoundId() const { return m_ChariotHitSoundId; }
    void SetChariotHitSoundId(int32_t id) { m_ChariotHitSoundId = id; }
    int32_t ChariotLevel() const { return m_ChariotLevel; }
    float RunSpeed() const { return m_RunSpeed; }
    float WalkSpeed() const { return m_WalkSpeed; }
    float WanderInterval() const { return m_WanderInterval; }
    float WanderDistance() const { return m_WanderDistance; }
    bool ChaseState() const { return m_ChaseState; }
    float ChaseDistance() const { return m_ChaseDistance; }
    float ChaseTime() const { return m_ChaseTime; }
    float ObserveTime() const { return m_ObserveTime; }

    /// Bonuses from property upgrades and rewards (fractions).
    float ExtraHpUp = 0.f;
    float ExtraSpeedUp = 0.f;
    float ExtraAttackUp = 0.f;
    /// The route an enemy car follows (a scene object, so a handle); set by whoever spawns it.
    eng::Ref<Polyline> Path;

protected:
    std::shared_ptr<WeaponData> m_WeaponData;
    int32_t m_MaxHP = 0;
    float m_Speed = 0.f;
    int32_t m_DeadEffectId = 0;
    int32_t m_DeadSoundId = 0;
    float m_BasicSpeedUp = 0.f;
    int32_t m_BasicHpUp = 0;
    float m_BasicAttackUp = 0.f;
    int32_t m_BulletHitEffectId = 0;
    int32_t m_BulletHitSoundId = 0;
    int32_t m_ChariotHitEffectId = 0;
    int32_t m_ChariotHitSoundId = 0;
    int32_t m_ChariotLevel = 0;
    float m_RunSpeed = 0.f;
    float m_WalkSpeed = 0.f;
    float m_WanderInterval = 0.f;
    float m_WanderDistance = 0.f;
    bool m_ChaseState = false;
    float m_ChaseDistance = 0.f;
    float m_ChaseTime = 0.f;
    float m_ObserveTime = 0.f;
};

}  // namespace Korvane
