#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "framework/datatable/DataRow.h"

namespace Korvane {

/// A row of table "ThreeToOne": the reward catalogue; the id is also the entity type id of a dropped reward (no remark field).
/// Fields: 1 Id, 2 Name, 3 Description, 4 ItemType, 5 ItemNum, 6 ItemLv, 7 CanDrop, 8 CarLevel.
class DRThreeToOne final : public fw::DataRow {
public:
    int Id() const override { return m_Id; }
    bool ParseDataRow(std::string_view line, const fw::UserData& userData) override;

    /// Display name.
    const std::string& Name() const { return m_Name; }
    /// Display text.
    const std::string& Description() const { return m_Description; }
    /// Kind of reward.
    int32_t ItemType() const { return m_ItemType; }
    /// Amount as text: a decimal number, or a weapon id for weapon rewards.
    const std::string& ItemNum() const { return m_ItemNum; }
    /// Reward level, 1 to 3.
    int32_t ItemLv() const { return m_ItemLv; }
    /// 0 choice only, 2 stage drops only, 3 neither, other values both.
    int32_t CanDrop() const { return m_CanDrop; }
    /// Weapon rewards: the car level the weapon belongs to.
    int32_t CarLevel() const { return m_CarLevel; }

private:
    int32_t m_Id = 0;
    std::string m_Name;
    std::string m_Description;
    int32_t m_ItemType = 0;
    std::string m_ItemNum;
    int32_t m_ItemLv = 0;
    int32_t m_CanDrop = 0;
    int32_t m_CarLevel = 0;
};

}  // namespace Korvane
