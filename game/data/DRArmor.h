#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "framework/datatable/DataRow.h"

namespace Korvane {

/// A row of table "Armor": armour (loaded, read by nothing).
/// Fields: 1 Id, 2 remark (ignored), 3 MaxHP, 4 Defense.
class DRArmor final : public fw::DataRow {
public:
    int Id() const override { return m_Id; }
    bool ParseDataRow(std::string_view line, const fw::UserData& userData) override;

    /// Maximum hit points.
    int32_t MaxHP() const { return m_MaxHP; }
    /// Defence.
    int32_t Defense() const { return m_Defense; }

private:
    int32_t m_Id = 0;
    int32_t m_MaxHP = 0;
    int32_t m_Defense = 0;
};

}  // namespace Korvane
