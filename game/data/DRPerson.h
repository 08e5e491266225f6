#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "framework/datatable/DataRow.h"

namespace Korvane {

/// A row of table "Person": enemy soldiers, neutral persons and hostages.
/// Fields: 1 Id, 2 remark (ignored), 3 MaxHP, 4 Attack, 5 WalkSpeed, 6 RunSpeed, 7 ViewRadius, 8 AttackRadius, 9 ViewAngle, 10 BulletId, 11 FireEffectId, 12 FireSoundId, 13 DeadEffectId, 14 DeadSoundId, 15 BulletHitEffectId, 16 BulletHitSoundId, 17 ChariotHitEffectId, 18 ChariotHitSoundId, 19 WanderInterval, 20 AttackInterval, 21 WanderDistance, 22 ChaseState, 23 ChaseDistance, 24 ChaseTime, 25 ObserveTime, 26 PersonType.
class DRPerson final : public fw::DataRow {
public:
    int Id() const override { return m_Id; }
    bool ParseDataRow(std::string_view line, const fw::UserData& userData) override;

    /// Maximum hit points.
    int32_t MaxHP() const { return m_MaxHP; }
    /// Attack value carried in the person's impact data.
    int32_t Attack() const { return m_Attack; }
    /// Walking speed.
    float WalkSpeed() const { return m_WalkSpeed; }
    /// Running speed.
    float RunSpeed() const { return m_RunSpeed; }
    /// Detection radius.
    float ViewRadius() const { return m_ViewRadius; }
    /// Firing range.
    float AttackRadius() const { return m_AttackRadius; }
    /// Detection cone in degrees.
    int32_t ViewAngle() const { return m_ViewAngle; }
    /// `DRBullet` id fired.
    int32_t BulletId() const { return m_BulletId; }
    /// Muzzle effect.
    int32_t FireEffectId() const { return m_FireEffectId; }
    /// Firing sound.
    int32_t FireSoundId() const { return m_FireSoundId; }
    /// Effect on death.
    int32_t DeadEffectId() const { return m_DeadEffectId; }
    /// Sound on death.
    int32_t DeadSoundId() const { return m_DeadSoundId; }
    /// Effect when hit by a projectile.
    int32_t BulletHitEffectId() const { return m_BulletHitEffectId; }
    /// Sound when hit by a projectile.
    int32_t BulletHitSoundId() const { return m_BulletHitSoundId; }
    /// Effect when run over.
    int32_t ChariotHitEffectId() const { return m_ChariotHitEffectId; }
    /// Sound when run over.
    int32_t ChariotHitSoundId() const { return m_ChariotHitSoundId; }
    /// AI: seconds between wander moves.
    float WanderInterval() const { return m_WanderInterval; }
    /// Seconds between shots.
    float AttackInterval() const { return m_AttackInterval; }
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
    /// Kind of person; 3 is an air-strike commander.
    int32_t PersonType() const { return m_PersonType; }

private:
    int32_t m_Id = 0;
    int32_t m_MaxHP = 0;
    int32_t m_Attack = 0;
    float m_WalkSpeed = 0.f;
    float m_RunSpeed = 0.f;
    float m_ViewRadius = 0.f;
    float m_AttackRadius = 0.f;
    int32_t m_ViewAngle = 0;
    int32_t m_BulletId = 0;
    int32_t m_FireEffectId = 0;
    int32_t m_FireSoundId = 0;
    int32_t m_DeadEffectId = 0;
    int32_t m_DeadSoundId = 0;
    int32_t m_BulletHitEffectId = 0;
    int32_t m_BulletHitSoundId = 0;
    int32_t m_ChariotHitEffectId = 0;
    int32_t m_ChariotHitSoundId = 0;
    float m_WanderInterval = 0.f;
    float m_AttackInterval = 0.f;
    float m_WanderDistance = 0.f;
    int32_t m_ChaseState = 0;
    float m_ChaseDistance = 0.f;
    float m_ChaseTime = 0.f;
    float m_ObserveTime = 0.f;
    int32_t m_PersonType = 0;
};

}  // namespace Korvane
