/*
 * Fills a Person row in a single pass over its line, mixing integer and float columns. The first
 * bad field ends the reading, so the members after it keep the values they had before the call.
 */
#include "game/data/DRPerson.h"

#include "game/data/DataRowParser.h"

namespace Korvane {

bool DRPerson::ParseDataRow(std::string_view line, const fw::UserData& /*userData*/) {
    DataRowParser row(line, "DRPerson", DataRowParser::Layout::WithRemark);
    // Each read takes whatever field comes next; the column name only labels errors. Swapping two
    // calls would therefore load swapped values without a warning when both parse. ViewAngle is an
    // int, so "60.5" refuses the line.
    row.Id(m_Id)
        .Int("MaxHP", m_MaxHP)
        .Int("Attack", m_Attack)
        .Float("WalkSpeed", m_WalkSpeed)
        .Float("RunSpeed", m_RunSpeed)
        .Float("ViewRadius", m_ViewRadius)
        .Float("AttackRadius", m_AttackRadius)
        .Int("ViewAngle", m_ViewAngle)
        .Int("BulletId", m_BulletId)
        .Int("FireEffectId", m_FireEffectId)
        .Int("FireSoundId", m_FireSoundId)
        .Int("DeadEffectId", m_DeadEffectId)
        .Int("DeadSoundId", m_DeadSoundId)
        .Int("BulletHitEffectId", m_BulletHitEffectId)
        .Int("BulletHitSoundId", m_BulletHitSoundId)
        .Int("ChariotHitEffectId", m_ChariotHitEffectId)
        .Int("ChariotHitSoundId", m_ChariotHitSoundId)
        .Float("WanderInterval", m_WanderInterval)
        .Float("AttackInterval", m_AttackInterval)
        .Float("WanderDistance", m_WanderDistance)
        .Int("ChaseState", m_ChaseState)
        .Float("ChaseDistance", m_ChaseDistance)
        .Float("ChaseTime", m_ChaseTime)
        .Float("ObserveTime", m_ObserveTime)
        .Int("PersonType", m_PersonType);
    return row.Finish();
}

}  // namespace Korvane
