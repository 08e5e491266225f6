/*
 * Fills a person's record from the data table row of its type. The constructor looks the row up
 * once and copies its values into the record's own fields, so the getters never go back to the
 * table.
 */
#include "game/units/PersonData.h"

#include "framework/datatable/DataTable.h"
#include "framework/datatable/DataTableComponent.h"
#include "game/core/GameEntry.h"
#include "game/data/DRPerson.h"

namespace Korvane {

PersonData::PersonData(int32_t entityId, int32_t typeId, CampType camp)
    : TargetableObjectData(entityId, typeId, camp) {
    const fw::DataTableComponent* tables = GameEntry::DataTable();
    const auto* table = tables ? tables->GetDataTable<DRPerson>() : nullptr;
    const DRPerson* row = table ? table->GetDataRow(typeId) : nullptr;
    // Without a table component, a table or a matching row, every field keeps its zero initializer
    // and the HP is not set here.
    if (!row) return;
    m_MaxHP = row->MaxHP();
    m_Attack = row->Attack();
    m_AttackRadius = row->AttackRadius();
    m_ViewAngle = row->ViewAngle();
    m_ViewRadius = row->ViewRadius();
    m_BulletId = row->BulletId();
    m_FireEffectId = row->FireEffectId();
    m_FireSoundId = row->FireSoundId();
    m_DeadEffectId = row->DeadEffectId();
    m_DeadSoundId = row->DeadSoundId();
    m_BulletHitEffectId = row->BulletHitEffectId();
    m_BulletHitSoundId = row->BulletHitSoundId();
    m_ChariotHitEffectId = row->ChariotHitEffectId();
    m_ChariotHitSoundId = row->ChariotHitSoundId();
    m_RunSpeed = row->RunSpeed();
    m_WalkSpeed = row->WalkSpeed();
    m_WanderInterval = row->WanderInterval();
    m_AttackInterval = row->AttackInterval();
    m_WanderDistance = row->WanderDistance();
    // Only the exact value 1 turns chasing on; 0 or 2 both give false.
    m_ChaseState = row->ChaseState() == 1;
    m_ChaseDistance = row->ChaseDistance();
    m_ChaseTime = row->ChaseTime();
    m_ObserveTime = row->ObserveTime();
    m_PersonType = row->PersonType();
    // Comes after the maximum was copied, so the person starts at full HP.
    SetHP(m_MaxHP);
}

}  // namespace Korvane
