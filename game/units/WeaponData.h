#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Vector2.h"
#include "game/units/AccessoryObjectData.h"
#include "game/units/LaserData.h"

namespace Korvane {

/// The record of a weapon: its "Weapon" table row and the spread of one volley. Each spread
/// entry is (sideways offset along the fire point's right axis, yaw offset in degrees); a fan
/// (`FanDiffusion` != 0) varies the yaw, a parallel spread the sideways offset, alternating
/// around the middle: 0, a, -a, 2a, ... for an odd count, -a/2, a/2, -3a/2, ... for an even one.
/// A missing row leaves zero values and an empty spread.
class WeaponData final : public AccessoryObjectData {
public:
    WeaponData(int32_t entityId, int32_t typeId, int32_t ownerId, CampType ownerCamp);

    float ViewRadius() const { return m_ViewRadius; }
    void SetViewRadius(float v) { m_ViewRadius = v; }
    float ViewAngle() const { return m_ViewAngle; }
    void SetViewAngle(float v) { m_ViewAngle = v; }
    float AttackRadius() const { return m_AttackRadius; }
    void SetAttackRadius(float v) { m_AttackRadius = v; }
    float AttackInterval() const { return m_AttackInterval; }
    void SetAttackInterval(float v) { m_AttackInterval = v; }
    int32_t AmmoCount() const { return m_AmmoCount; }
    void SetAmmoCount(int32_t v) { m_AmmoCount = v; }
    float ChargeTime() const { return m_ChargeTime; }
    void SetChargeTime(float v) { m_ChargeTime = v; }
    int32_t BulletId() const { return m_BulletId; }
    void SetBulletId(int32_t v) { m_BulletId = v; }
    int32_t BulletCount() const { return m_BulletCount; }
    void SetBulletCount(int32_t v) { m_BulletCount = v; }
    int32_t FanDiffusion() const { return m_FanDiffusion; }
    void SetFanDiffusion(int32_t v) { m_FanDiffusion = v; }
    float HorizontalDiffusion() const { return m_HorizontalDiffusion; }
    void SetHorizontalDiffusion(float v) { m_HorizontalDiffusion = v; }
    int32_t FireEffectId() const { return m_FireEffectId; }
    void SetFireEffectId(int32_t v) { m_FireEffectId = v; }
    int32_t FireSoundId() const { return m_FireSoundId; }
    void SetFireSoundId(int32_t v) { m_FireSoundId = v; }

    const std::vector<eng::Vector2>& FireRightUp() const { return m_FireRightUp; }
    const std::vector<std::shared_ptr<LaserData>>& LaserDatas() const { return m_LaserDatas; }
    bool UseLaser() const { return m_UseLaser; }
    /// Turning laser mode on gives the record one beam per spread entry (once).
    void SetUseLaser(bool useLaser);

    /// Builds the spread from the current count and diffusion values.
    void ReadyToFire();
    /// The spread offsets for `count` bullets with step `a`.
    static std::vector<float> SpreadValues(int count, float a);

private:
    void MakeLaserDatas();

    float m_ViewRadius = 0.f;
    float m_ViewAngle = 0.f;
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
    std::vector<eng::Vector2> m_FireRightUp;
    std::vector<std::shared_ptr<LaserData>> m_LaserDatas;
    bool m_UseLaser = false;
};

}  // namespace Korvane
