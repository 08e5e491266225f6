#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "framework/datatable/DataRow.h"

namespace Korvane {

/// A row of table "Bullet": projectiles; the id is the projectile's type id.
/// Fields: 1 Id, 2 remark (ignored), 3 LaunchType, 4 Speed, 5 HitDamage, 6 HitForce, 7 SplashRadius, 8 SplashDamage, 9 HitSoundId, 10 SplashEffectId, 11 SplashSoundId, 12 BrokenEffectId, 13 BrokenSoundId, 14 DamageType.
class DRBullet final : public fw::DataRow {
public:
    int Id() const override { return m_Id; }
    bool ParseDataRow(std::string_view line, const fw::UserData& userData) override;

    /// 1 bullet, 2 shell, 3 laser, 4 delayed explosion, 5 land mine, 6 locking missile.
    int32_t LaunchType() const { return m_LaunchType; }
    /// Flight speed (fuse seconds for a delayed explosion).
    float Speed() const { return m_Speed; }
    /// Damage to the target hit, before the attack bonus.
    float HitDamage() const { return m_HitDamage; }
    /// Push along the flight direction.
    float HitForce() const { return m_HitForce; }
    /// Splash radius, 0 for none.
    float SplashRadius() const { return m_SplashRadius; }
    /// Damage to each target in the splash.
    float SplashDamage() const { return m_SplashDamage; }
    /// Sound on a hit.
    int32_t HitSoundId() const { return m_HitSoundId; }
    /// Effect of the splash.
    int32_t SplashEffectId() const { return m_SplashEffectId; }
    /// Sound of the splash.
    int32_t SplashSoundId() const { return m_SplashSoundId; }
    /// Effect when it ends without a hit.
    int32_t BrokenEffectId() const { return m_BrokenEffectId; }
    /// Sound when it ends without a hit.
    int32_t BrokenSoundId() const { return m_BrokenSoundId; }
    /// 0 normal, 1 piercing, 2 percent normal, 3 percent piercing.
    int32_t DamageType() const { return m_DamageType; }

private:
    int32_t m_Id = 0;
    int32_t m_LaunchType = 0;
    float m_Speed = 0.f;
    float m_HitDamage = 0.f;
    float m_HitForce = 0.f;
    float m_SplashRadius = 0.f;
    float m_SplashDamage = 0.f;
    int32_t m_HitSoundId = 0;
    int32_t m_SplashEffectId = 0;
    int32_t m_SplashSoundId = 0;
    int32_t m_BrokenEffectId = 0;
    int32_t m_BrokenSoundId = 0;
    int32_t m_DamageType = 0;
};

}  // namespace Korvane
