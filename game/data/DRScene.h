#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "framework/datatable/DataRow.h"

namespace Korvane {

/// A row of table "Scene": scenes by scene id.
/// Fields: 1 Id, 2 remark (ignored), 3 AssetName, 4 BackgroundMusicId.
class DRScene final : public fw::DataRow {
public:
    int Id() const override { return m_Id; }
    bool ParseDataRow(std::string_view line, const fw::UserData& userData) override;

    /// Scene asset name (`AssetUtility::GetSceneAsset`).
    const std::string& AssetName() const { return m_AssetName; }
    /// Music id played once the scene has loaded; 0 or below for none.
    int32_t BackgroundMusicId() const { return m_BackgroundMusicId; }

private:
    int32_t m_Id = 0;
    std::string m_AssetName;
    int32_t m_BackgroundMusicId = 0;
};

}  // namespace Korvane
