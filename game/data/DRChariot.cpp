/*
 * Fills a chariot row, from level and combat values to effects, price and wandering and chasing
 * behaviour, from one line of its table.
 */
#include "game/data/DRChariot.h"

#include "game/data/DataRowParser.h"

namespace Korvane {

bool DRChariot::ParseDataRow(std::string_view line, const fw::UserData& /*userData*/) {
    DataRowParser row(line, "DRChariot", DataRowParser::Layout::WithRemark);
    // The reads keep one fixed sequence, with CarName the only text among numbers. Moving a read
    // or changing its type has to go together with the table's columns.
    row.Id(m_Id)
        .Int("CarLevel", m_CarLevel)
        .Float("Speed", m_Speed)
        .Float("SpeedUp", m_SpeedUp)
        .Int("WeaponId", m_WeaponId)
        .Float("AttackUp", m_AttackUp)
        .Int("MaxHP", m_MaxHP)
        .Int("HpUp", m_HpUp)
        .Int("DeadEffectId", m_DeadEffectId)
        .Int("DeadSoundId", m_DeadSoundId)
        .Int("CharitType", m_CharitType)
        .Int("BuyCost", m_BuyCost)
        .String("CarName", m_CarName)
        .Int("BulletHitEffectId", m_BulletHitEffectId)
        .Int("BulletHitSoundId", m_BulletHitSoundId)
        .Int("ChariotHitEffectId", m_ChariotHitEffectId)
        .Int("ChariotHitSoundId", m_ChariotHitSoundId)
        .Float("WanderInterval", m_WanderInterval)
        .Float("WalkSpeed", m_WalkSpeed)
        .Float("RunSpeed", m_RunSpeed)
        .Float("WanderDistance", m_WanderDistance)
        .Int("ChaseState", m_ChaseState)
        .Float("ChaseDistance", m_ChaseDistance)
        .Float("ChaseTime", m_ChaseTime)
        .Float("ObserveTime", m_ObserveTime);
    // The reads above return no result of their own, so this is the one place where the outcome of
    // the whole row reaches the caller.
    return row.Finish();
}

}  // namespace Korvane
