/*
 * Turns one line of the projectile table into a row through a chain of named reads, and returns
 * the parser's verdict.
 */
#include "game/data/DRBullet.h"

#include "game/data/DataRowParser.h"

namespace Korvane {

bool DRBullet::ParseDataRow(std::string_view line, const fw::UserData& /*userData*/) {
    DataRowParser row(line, "DRBullet", DataRowParser::Layout::WithRemark);
    // The chain follows the field list in the header, so a new column needs the same position in
    // both. The remark takes field 2, which makes LaunchType field 3.
    row.Id(m_Id)
        .Int("LaunchType", m_LaunchType)
        .Float("Speed", m_Speed)
        .Float("HitDamage", m_HitDamage)
        .Float("HitForce", m_HitForce)
        .Float("SplashRadius", m_SplashRadius)
        .Float("SplashDamage", m_SplashDamage)
        .Int("HitSoundId", m_HitSoundId)
        .Int("SplashEffectId", m_SplashEffectId)
        .Int("SplashSoundId", m_SplashSoundId)
        .Int("BrokenEffectId", m_BrokenEffectId)
        .Int("BrokenSoundId", m_BrokenSoundId)
        .Int("DamageType", m_DamageType);
    return row.Finish();
}

}  // namespace Korvane
