#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Vector2.h"
#include "game/data/DRWeapon.h"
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

    /// The weapon's "Weapon" row, copied at construction (zero values when it is missing).
    const DRWeapon& Row() const { return m_Row; }
    float ViewRadius() const { return m_Row.ViewRadius(); }
    float ViewAngle() const { return static_cast<float>(m_Row.ViewAngle()); }
    float AttackRadius() const { return m_Row.AttackRadius(); }
    float AttackInterval() const { return m_Row.AttackInterval(); }
    int32_t AmmoCount() const { return m_Row.AmmoCount(); }
    float ChargeTime() const { return m_Row.ChargeTime(); }
    int32_t BulletId() const { return m_Row.BulletId(); }
    int32_t BulletCount() const { return m_Row.BulletCount(); }
    int32_t FanDiffusion() const { return m_Row.FanDiffusion(); }
    float HorizontalDiffusion() const { return m_Row.HorizontalDiffusion(); }
    int32_t FireEffectId() const { return m_Row.FireEffectId(); }
    int32_t FireSoundId() const { return m_Row.FireSoundId(); }

    const std::vector<eng::Vector2>& FireRightUp() const { return m_FireRightUp; }
    const std::vector<std::shared_ptr<LaserData>>& LaserDatas() const { return m_LaserDatas; }
    bool UseLaser() const { return m_UseLaser; }
    /// Turning laser mode on gives the record one beam per spread entry (once).
    void SetUseLaser(bool useLaser);

    /// Builds the spread from the row's count and diffusion values.
    void ReadyToFire();
    /// The spread offsets for `count` bullets with step `a`.
    static std::vector<float> SpreadValues(int count, float a);

private:
    void MakeLaserDatas();

    DRWeapon m_Row;
    std::vector<eng::Vector2> m_FireRightUp;
    std::vector<std::shared_ptr<LaserData>> m_LaserDatas;
    bool m_UseLaser = false;
};

}  // namespace Korvane
