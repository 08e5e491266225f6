#include "game/units/VulturesData.h"

#include <cmath>
#include <limits>

#include "framework/datatable/DataTable.h"
#include "framework/datatable/DataTableComponent.h"
#include "game/core/GameEntry.h"
#include "game/data/DRChariot.h"

namespace Korvane {

VulturesData::VulturesData(int32_t entityId, int32_t typeId, CampType /*camp*/)
    : TargetableObjectData(entityId, typeId, CampType::Enemy),
      m_Chariot(std::make_shared<ChariotData>(entityId, typeId, CampType::Enemy)) {
    const fw::DataTableComponent* tables = GameEntry::DataTable();
    const auto* table = tables ? tables->GetDataTable<DRChariot>() : nullptr;
    const DRChariot* row = table ? table->GetDataRow(typeId) : nullptr;
    if (!row) return;
    m_MaxHP = row->MaxHP();
    m_Speed = row->Speed();
    m_DeadEffectId = row->DeadEffectId();
    m_DeadSoundId = row->DeadSoundId();
    m_BulletHitEffectId = row->BulletHitEffectId();
    m_BulletHitSoundId = row->BulletHitSoundId();
    m_ChariotHitEffectId = row->ChariotHitEffectId();
    m_ChariotHitSoundId = row->ChariotHitSoundId();
    m_BasicSpeedUp = row->SpeedUp();
    m_BasicAttackUp = row->AttackUp();
    m_BasicHpUp = row->HpUp();
    SetHP(MaxHP());
}

int32_t VulturesData::FinalHpUp() const {
    const float up = (ExtraHpUp + static_cast<float>(m_BasicHpUp)) * static_cast<float>(m_MaxHP);
    if (std::isnan(up)) return 0;
    if (up >= static_cast<float>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    if (up <= static_cast<float>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(up);
}

int32_t VulturesData::MaxHP() const {
    const int64_t sum = static_cast<int64_t>(m_MaxHP) + FinalHpUp();
    if (sum > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (sum < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(sum);
}

std::shared_ptr<ChariotData> VulturesData::ChariotRecord() {
    ChariotData& car = *m_Chariot;
    car.SetPosition(Position());
    car.SetRotation(Rotation());
    car.ExtraHpUp = ExtraHpUp;
    car.ExtraSpeedUp = ExtraSpeedUp;
    car.ExtraAttackUp = ExtraAttackUp;
    car.Path = Path;
    car.SetHP(HP());
    car.SetCurShield(CurShield());
    return m_Chariot;
}

}  // namespace Korvane
