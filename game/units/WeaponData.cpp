/*
 * Copies a weapon's table row and derives the volley spread from it, plus one laser record per
 * spread entry in laser mode. The spread has to be built before the beams, since its size sets
 * their number.
 */
#include "game/units/WeaponData.h"

#include "framework/datatable/DataTableComponent.h"
#include "game/core/GameEntry.h"
#include "game/entity/EntityExtension.h"

namespace Korvane {

WeaponData::WeaponData(int32_t entityId, int32_t typeId, int32_t ownerId, CampType ownerCamp)
    : AccessoryObjectData(entityId, typeId, ownerId, ownerCamp) {
    const fw::DataTableComponent* tables = GameEntry::DataTable();
    const fw::DataTable<DRWeapon>* table = tables ? tables->GetDataTable<DRWeapon>() : nullptr;
    const DRWeapon* row = table ? table->GetDataRow(typeId) : nullptr;
    if (!row) return;
    m_Row = *row;
    ReadyToFire();
    if (m_UseLaser) MakeLaserDatas();
}

// Each value extends the one two places back on its own side. Five bullets with step 10 give 0,
// 10, -10, 20, -20; four give -5, 5, -15, 15.
std::vector<float> WeaponData::SpreadValues(int count, float a) {
    std::vector<float> v(count > 0 ? static_cast<size_t>(count) : 0u, 0.f);
    if (count <= 1) return v;
    if (count % 2 == 1) {
        v[0] = 0.f;
        for (int i = 1; i < count; ++i) v[i] = (i % 2 == 1) ? v[i == 1 ? 0 : i - 2] + a : v[i - 2] - a;
    } else {
        v[0] = -a / 2.f;
        v[1] = a / 2.f;
        for (int i = 2; i < count; ++i) v[i] = (i % 2 == 0) ? v[i - 2] - a : v[i - 2] + a;
    }
    return v;
}

void WeaponData::ReadyToFire() {
    m_FireRightUp.clear();
    const int n = BulletCount();
    if (n <= 0) return;
    if (n == 1) {
        m_FireRightUp.push_back({0.f, 0.f});
        return;
    }
    // A non-zero fan wins over the horizontal value. Four bullets with a fan of 30 get a step of
    // 30 / 3 = 10, so the yaws run from -15 to 15.
    const bool fan = FanDiffusion() != 0;
    // The fan step is an integer division on purpose: the tables pick multiples of n - 1.
    const float a = fan ? static_cast<float>(FanDiffusion() / (n - 1))
                        : HorizontalDiffusion() / static_cast<float>(n - 1);
    for (float value : SpreadValues(n, a))
        m_FireRightUp.push_back(fan ? eng::Vector2{0.f, value} : eng::Vector2{value, 0.f});
}

void WeaponData::SetUseLaser(bool useLaser) {
    m_UseLaser = useLaser;
    // The empty check keeps the existing beams and their ids when laser mode is switched off and
    // on again.
    if (m_UseLaser && m_LaserDatas.empty()) MakeLaserDatas();
}

void WeaponData::MakeLaserDatas() {
    for (size_t i = 0; i < m_FireRightUp.size(); ++i)
        m_LaserDatas.push_back(std::make_shared<LaserData>(EntityExtension::GenerateSerialId(),
                                                           LaserData::TypeIdLaser, m_Id, m_OwnerCamp));
}

}  // namespace Korvane
