#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "framework/datatable/DataRow.h"

namespace Korvane {

/// A row of table "Chariot": cars of every camp, and flying enemies; the id is the unit's type id.
/// Fields: 1 Id, 2 remark (ignored), 3 CarLevel, 4 Speed, 5 SpeedUp, 6 WeaponId, 7 AttackUp, 8 MaxHP, 9 HpUp, 10 DeadEffectId, 11 DeadSoundId, 12 CharitType, 13 BuyCost, 14 CarName, 15 BulletHitEffectId, 16 BulletHitSoundId, 17 ChariotHitEffectId, 18 ChariotHitSoundId, 19 WanderInterval, 20 WalkSpeed, 21 RunSpeed, 22 WanderDistance, 23 ChaseState, 24 ChaseDistance, 25 ChaseTime, 26 ObserveTime.
class DRChariot final : public fw::DataRow {
public:
    int Id() const override { return m_Id; }
    bool ParseDataRow(std::string_view line, const fw::UserData& userData) override;

    /// The car's level (car shop, weapon rewards).
    int32_t CarLevel() const { return m_CarLevel; }
    /// Base driving speed, units per second.
    float Speed() const { return m_Speed; }
    /// Basic speed bonus as a fraction.
    float SpeedUp() const { return m_SpeedUp; }
    /// `DRWeapon` id of the car's weapon.
    int32_t WeaponId() const { return m_WeaponId; }
    /// Basic attack bonus as a fraction.
    float AttackUp() const { return m_AttackUp; }
    /// Base maximum hit points.
    int32_t MaxHP() const { return m_MaxHP; }
    /// Basic HP bonus factor: final max HP = MaxHP + trunc((HpUp + extra) * MaxHP).
    int32_t HpUp() const { return m_HpUp; }
    /// Entity id of the death effect.
    int32_t DeadEffectId() const { return m_DeadEffectId; }
    /// Sound id played on death.
    int32_t DeadSoundId() const { return m_DeadSoundId; }
    /// 0: not in the car shop; else the shop car kind.
    int32_t CharitType() const { return m_CharitType; }
    /// Car shop price in money.
    int32_t BuyCost() const { return m_BuyCost; }
    /// Car shop display name.
    const std::string& CarName() const { return m_CarName; }
    /// Effect when hit by a projectile.
    int32_t BulletHitEffectId() const { return m_BulletHitEffectId; }
    /// Sound when hit by a projectile.
    int32_t BulletHitSoundId() const { return m_BulletHitSoundId; }
    /// Effect when rammed by a car.
    int32_t ChariotHitEffectId() const { return m_ChariotHitEffectId; }
    /// Sound when rammed by a car.
    int32_t ChariotHitSoundId() const { return m_ChariotHitSoundId; }
    /// AI: seconds between wander moves.
    float WanderInterval() const { return m_WanderInterval; }
    /// AI: patrol and wander speed.
    float WalkSpeed() const { return m_WalkSpeed; }
    /// AI: chase speed.
    float RunSpeed() const { return m_RunSpeed; }
    /// AI: how far a wander move may go.
    float WanderDistance() const { return m_WanderDistance; }
    /// AI: 1 chases detected targets, any other value does not.
    int32_t ChaseState() const { return m_ChaseState; }
    /// AI: chase distance.
    float ChaseDistance() const { return m_ChaseDistance; }
    /// AI: chase length in seconds.
    float ChaseTime() const { return m_ChaseTime; }
    /// AI: seconds spent watching before acting.
    float ObserveTime() const { return m_ObserveTime; }

private:
    int32_t m_Id = 0;
    int32_t m_CarLevel = 0;
    float m_Speed = 0.f;
    float m_SpeedUp = 0.f;
    int32_t m_WeaponId = 0;
    float m_AttackUp = 0.f;
    int32_t m_MaxHP = 0;
    int32_t m_HpUp = 0;
    int32_t m_DeadEffectId = 0;
    int32_t m_DeadSoundId = 0;
    int32_t m_CharitType = 0;
    int32_t m_BuyCost = 0;
    std::string m_CarName;
    int32_t m_BulletHitEffectId = 0;
    int32_t m_BulletHitSoundId = 0;
    int32_t m_ChariotHitEffectId = 0;
    int32_t m_ChariotHitSoundId = 0;
    float m_WanderInterval = 0.f;
    float m_WalkSpeed = 0.f;
    float m_RunSpeed = 0.f;
    float m_WanderDistance = 0.f;
    int32_t m_ChaseState = 0;
    float m_ChaseDistance = 0.f;
    float m_ChaseTime = 0.f;
    float m_ObserveTime = 0.f;
};

}  // namespace Korvane
