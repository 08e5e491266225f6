#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/Ref.h"
#include "game/entity/DamageType.h"
#include "game/entity/TargetableObjectData.h"

namespace eng {
class Transform;
}

namespace Korvane {

/// The record of a bullet: its "Bullet" table row, the owner's side, and what its shooter
/// gives it (attack bonus, flight limit, firing weapon, locked target). Its camp is the
/// owner's. A missing row leaves zero values: such a bullet does not move and deals nothing.
class BulletData final : public TargetableObjectData {
public:
    /// Launch types of the "Bullet" table.
    enum LaunchTypes : int32_t { Straight = 1, Shell = 2, Beam = 3, DelayBoom = 4, LandMine = 5, Locked = 6 };

    BulletData(int32_t entityId, int32_t typeId, int32_t ownerId, CampType ownerCamp);
    /// An empty record, for the world's record pool.
    BulletData() : TargetableObjectData(0, 0, CampType::Unknown) {}

    /// A record from the current world's pool (one nobody holds any more), filled as the
    /// constructor fills it: weapons fire streams of bullets without heap work.
    static std::shared_ptr<BulletData> Create(int32_t entityId, int32_t typeId, int32_t ownerId, CampType ownerCamp);
    /// Back to an empty record; the pool calls it before handing the record out again.
    void Clear() { *this = BulletData(); }

    int32_t OwnerId() const { return m_OwnerId; }
    CampType OwnerCamp() const { return m_OwnerCamp; }
    int32_t LaunchType() const { return m_LaunchType; }
    float Speed() const { return m_Speed; }
    float HitForce() const { return m_HitForce; }
    int32_t HitSoundId() const { return m_HitSoundId; }
    float SplashRadius() const { return m_SplashRadius; }
    int32_t SplashEffectId() const { return m_SplashEffectId; }
    int32_t SplashSoundId() const { return m_SplashSoundId; }
    int32_t BrokenEffectId() const { return m_BrokenEffectId; }
    int32_t BrokenSoundId() const { return m_BrokenSoundId; }
    DamageType GetDamageType() const { return m_DamageType; }

    /// Direct-hit and beam damage, bonus included.
    float HitDamage() const { return m_HitDamage * (DamageUp + 1.f); }
    float SplashDamage() const { return m_SplashDamage * (DamageUp + 1.f); }
    int32_t MaxHP() const override { return 0; }

    /// The owner's attack bonus fraction.
    float DamageUp = 0.f;
    /// Maximum travel; -1 (or any value not above 0) flies without limit.
    float FlightDistance = -1.f;
    int32_t OwnerWeaponId = 0;
    eng::Ref<eng::Transform> LockedTarget;

private:
    void Fill(int32_t entityId, int32_t typeId, int32_t ownerId, CampType ownerCamp);

    int32_t m_OwnerId = 0;
    CampType m_OwnerCamp = CampType::Unknown;
    int32_t m_LaunchType = 0;
    float m_HitDamage = 0.f;
    float m_Speed = 0.f;
    float m_HitForce = 0.f;
    int32_t m_HitSoundId = 0;
    float m_SplashRadius = 0.f;
    float m_SplashDamage = 0.f;
    int32_t m_SplashEffectId = 0;
    int32_t m_SplashSoundId = 0;
    int32_t m_BrokenEffectId = 0;
    int32_t m_BrokenSoundId = 0;
    DamageType m_DamageType = DamageType::normalDamage;
};

}  // namespace Korvane
