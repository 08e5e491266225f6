#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "framework/datatable/DataRow.h"

namespace Korvane {

/// A row of table "Music": background music.
/// Fields: 1 Id, 2 remark (ignored), 3 AssetName.
class DRMusic final : public fw::DataRow {
public:
    int Id() const override { return m_Id; }
    bool ParseDataRow(std::string_view line, const fw::UserData& userData) override;

    /// Music asset name (`AssetUtility::GetMusicAsset`).
    const std::string& AssetName() const { return m_AssetName; }

private:
    int32_t m_Id = 0;
    std::string m_AssetName;
};

}  // namespace Korvane
