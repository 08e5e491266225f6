#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "framework/datatable/DataRow.h"

namespace Korvane {

/// A row of table "Weapon": weapons; the id is the weapon's type id.
/// Fields: 1 Id, 2 remark (ignored), 3 WeaponName, 4 ViewRadius, 5 ViewAngle, 6 AttackRadius, 7 AttackInterval, 8 AmmoCount, 9 ChargeTime, 10 BulletId, 11 BulletCount, 12 FanDiffusion, 13 HorizontalDiffusion, 14 FireEffectId, 15 FireSoundId, 16 ReloadSoundId.
class DRWeapon final : public fw::DataRow {
public:
    int Id() const override { return m_Id; }
    bool ParseDataRow(std::string_view line, const fw::UserData& userData) override;

    /// Display name.
    const std::string& WeaponName() const { return m_WeaponName; }
    /// Detection radius.
    float ViewRadius() const { return m_ViewRadius; }
    /// Detection cone in degrees.
    int32_t ViewAngle() const { return m_ViewAngle; }
    /// Firing range.
    float AttackRadius() const { return m_AttackRadius; }
    /// Seconds between shots.
    float AttackInterval() const { return m_AttackInterval; }
    /// Shots per magazine.
    int32_t AmmoCount() const { return m_AmmoCount; }
    /// Reload time in seconds.
    float ChargeTime() const { return m_ChargeTime; }
    /// `DRBullet` id fired.
    int32_t BulletId() const { return m_BulletId; }
    /// Projectiles per shot.
    int32_t BulletCount() const { return m_BulletCount; }
    /// When not 0: total fan spread in degrees.
    int32_t FanDiffusion() const { return m_FanDiffusion; }
    /// When FanDiffusion is 0: total sideways spread of parallel shots.
    float HorizontalDiffusion() const { return m_HorizontalDiffusion; }
    /// Muzzle effect (entity id).
    int32_t FireEffectId() const { return m_FireEffectId; }
    /// Firing sound id.
    int32_t FireSoundId() const { return m_FireSoundId; }
    /// Reload sound id.
    int32_t ReloadSoundId() const { return m_ReloadSoundId; }

private:
    int32_t m_Id = 0;
    std::string m_WeaponName;
    float m_ViewRadius = 0.f;
    int32_t m_ViewAngle = 0;
    float m_AttackRadius = 0.f;
    float m_AttackInterval = 0.f;
    int32_t m_AmmoCount = 0;
    float m_ChargeTime = 0.f;
    int32_t m_BulletId = 0;
    int32_t m_BulletCount = 0;
    int32_t m_FanDiffusion = 0;
    float m_HorizontalDiffusion = 0.f;
    int32_t m_FireEffectId = 0;
    int32_t m_FireSoundId = 0;
    int32_t m_ReloadSoundId = 0;
};

}  // namespace Korvane
