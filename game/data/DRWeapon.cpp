/*
 * Reads a Weapon line into names, ranges, timings and ids, stopping at the first field that is
 * missing or malformed.
 */
#include "game/data/DRWeapon.h"

#include "game/data/DataRowParser.h"

namespace Korvane {

bool DRWeapon::ParseDataRow(std::string_view line, const fw::UserData& /*userData*/) {
    DataRowParser row(line, "DRWeapon", DataRowParser::Layout::WithRemark);
    // ReloadSoundId is field 16, so with field 0 counted a line needs at least 17 fields; extra
    // trailing fields are never looked at and do not refuse it.
    row.Id(m_Id)
        .String("WeaponName", m_WeaponName)
        .Float("ViewRadius", m_ViewRadius)
        .Int("ViewAngle", m_ViewAngle)
        .Float("AttackRadius", m_AttackRadius)
        .Float("AttackInterval", m_AttackInterval)
        .Int("AmmoCount", m_AmmoCount)
        .Float("ChargeTime", m_ChargeTime)
        .Int("BulletId", m_BulletId)
        .Int("BulletCount", m_BulletCount)
        .Int("FanDiffusion", m_FanDiffusion)
        .Float("HorizontalDiffusion", m_HorizontalDiffusion)
        .Int("FireEffectId", m_FireEffectId)
        .Int("FireSoundId", m_FireSoundId)
        .Int("ReloadSoundId", m_ReloadSoundId);
    return row.Finish();
}

}  // namespace Korvane
