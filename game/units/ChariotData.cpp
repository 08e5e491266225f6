/*
 * Fills a car's record from its data-table row and works out its HP bonus. The constructor copies
 * the row, creates the weapon record and then sets the starting HP, so that step has to come last.
 * MaxHPWith() adds FinalHpUpWith() to the base, and both clamp to the int range instead of
 * overflowing.
 */
#include "game/units/ChariotData.h"

#include <cmath>
#include <limits>

#include "framework/datatable/DataTable.h"
#include "framework/datatable/DataTableComponent.h"
#include "game/core/GameEntry.h"
#include "game/data/DRChariot.h"
#include "game/entity/EntityExtension.h"
#include "game/units/WeaponData.h"

namespace Korvane {

namespace {

// Toward zero; beyond the int range it saturates instead of wrapping.
int32_t Truncate(float value) {
    if (std::isnan(value)) return 0;
    // As a float the int maximum rounds up to 2147483648, one past the range, so the test needs >=
    // to keep that value out of the cast below.
    if (value >= static_cast<float>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (value <= static_cast<float>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

const DRChariot* FindRow(int32_t typeId) {
    const fw::DataTableComponent* tables = GameEntry::DataTable();
    const auto* table = tables ? tables->GetDataTable<DRChariot>() : nullptr;
    return table ? table->GetDataRow(typeId) : nullptr;
}

}  // namespace

ChariotData::ChariotData(int32_t entityId, int32_t typeId, CampType camp)
    : TargetableObjectData(entityId, typeId, camp) {
    const DRChariot* row = FindRow(typeId);
    if (!row) return;
    m_MaxHP = row->MaxHP();
    m_Speed = row->Speed();
    // Id() and Camp() come from the base constructor, which has already run, so the weapon record
    // carries this car as its owner.
    m_WeaponData =
        std::make_shared<WeaponData>(EntityExtension::GenerateSerialId(), row->WeaponId(), Id(), Camp());
    m_DeadEffectId = row->DeadEffectId();
    m_DeadSoundId = row->DeadSoundId();
    m_BulletHitEffectId = row->BulletHitEffectId();
    m_BulletHitSoundId = row->BulletHitSoundId();
    m_ChariotHitEffectId = row->ChariotHitEffectId();
    m_ChariotHitSoundId = row->ChariotHitSoundId();
    m_RunSpeed = row->RunSpeed();
    m_WalkSpeed = row->WalkSpeed();
    m_WanderInterval = row->WanderInterval();
    m_WanderDistance = row->WanderDistance();
    // Just the value 1 turns chasing on; 0 or another number leaves it off.
    m_ChaseState = row->ChaseState() == 1;
    m_ChaseDistance = row->ChaseDistance();
    m_ChaseTime = row->ChaseTime();
    m_ObserveTime = row->ObserveTime();
    m_BasicSpeedUp = row->SpeedUp();
    m_BasicAttackUp = row->AttackUp();
    m_BasicHpUp = row->HpUp();
    m_ChariotLevel = row->CarLevel();
    // ExtraHpUp is still 0 here. Setting it later raises MaxHP() but leaves the current HP as it
    // is.
    SetHP(MaxHP());
}

int32_t ChariotData::FinalHpUpWith(float extraHpUp) const {
    // Whole numbers of HP that float steps miss by a hair (20 upgrade levels of 0.005 sum to
    // 0.099999994, and 300 × that is 29.99999) still count whole: nudge past the noise, then
    // truncate toward zero.
    constexpr double kNoise = 1e-3;
    // The built-in bonus is a whole number, so HpUp 1 on a base of 300 adds 300, and ExtraHpUp 0.1
    // adds 30 more.
    const double bonus = static_cast<double>(extraHpUp + static_cast<float>(m_BasicHpUp)) * static_cast<double>(m_MaxHP);
    return Truncate(static_cast<float>(bonus + (bonus >= 0.0 ? kNoise : -kNoise)));
}

int32_t ChariotData::MaxHPWith(float extraHpUp) const {
    // Summed in 64 bits because a saturated bonus plus the base would overflow 32.
    const int64_t sum = static_cast<int64_t>(m_MaxHP) + FinalHpUpWith(extraHpUp);
    if (sum > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (sum < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(sum);
}

}  // namespace Korvane
