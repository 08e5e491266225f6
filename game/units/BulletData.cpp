/*
 * Builds a bullet's record from its table row. Both ways of making one, the constructor and the
 * pooled Create, go through Fill, so they give the same values; what the shooter adds has to be
 * written afterwards.
 */
#include "game/units/BulletData.h"

#include "framework/base/ReferencePool.h"
#include "framework/datatable/DataTableComponent.h"
#include "game/core/GameEntry.h"
#include "game/data/DRBullet.h"

namespace Korvane {

BulletData::BulletData(int32_t entityId, int32_t typeId, int32_t ownerId, CampType ownerCamp)
    : TargetableObjectData(entityId, typeId, ownerCamp) {
    Fill(entityId, typeId, ownerId, ownerCamp);
}

std::shared_ptr<BulletData> BulletData::Create(int32_t entityId, int32_t typeId, int32_t ownerId, CampType ownerCamp) {
    std::shared_ptr<BulletData> data = fw::ReferencePool::Acquire<BulletData>();
    data->Fill(entityId, typeId, ownerId, ownerCamp);
    return data;
}

// Id, type and camp are written before the row lookup, so they hold even when the row is missing.
// They repeat what the base constructor got because a pooled record was built by the empty
// constructor.
void BulletData::Fill(int32_t entityId, int32_t typeId, int32_t ownerId, CampType ownerCamp) {
    m_Id = entityId;
    m_TypeId = typeId;
    m_Camp = ownerCamp;
    const fw::DataTableComponent* tables = GameEntry::DataTable();
    const fw::DataTable<DRBullet>* table = tables ? tables->GetDataTable<DRBullet>() : nullptr;
    const DRBullet* row = table ? table->GetDataRow(typeId) : nullptr;
    if (!row) return;
    m_OwnerId = ownerId;
    m_OwnerCamp = ownerCamp;
    m_LaunchType = row->LaunchType();
    m_HitDamage = row->HitDamage();
    m_Speed = row->Speed();
    m_HitForce = row->HitForce();
    m_HitSoundId = row->HitSoundId();
    m_SplashRadius = row->SplashRadius();
    m_SplashDamage = row->SplashDamage();
    m_SplashEffectId = row->SplashEffectId();
    m_SplashSoundId = row->SplashSoundId();
    m_BrokenEffectId = row->BrokenEffectId();
    m_BrokenSoundId = row->BrokenSoundId();
    const int32_t kind = row->DamageType();
    // An unknown kind in the table hurts as plain damage rather than as an undefined one.
    m_DamageType = (kind >= 0 && kind <= 3) ? static_cast<DamageType>(kind) : DamageType::normalDamage;
    // Back to no bonus and no limit, so a shooter sets these after creation. With a bonus of 0.5,
    // a row damage of 20 then reads as 30.
    DamageUp = 0.f;
    FlightDistance = -1.f;
}

}  // namespace Korvane
