#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "framework/datatable/DataRow.h"

namespace Korvane {

/// A row of table "UISound": UI sounds.
/// Fields: 1 Id, 2 remark (ignored), 3 AssetName, 4 Priority, 5 Volume.
class DRUISound final : public fw::DataRow {
public:
    int Id() const override { return m_Id; }
    bool ParseDataRow(std::string_view line, const fw::UserData& userData) override;

    /// UI-sound asset name (`AssetUtility::GetUISoundAsset`).
    const std::string& AssetName() const { return m_AssetName; }
    /// Playback priority.
    int32_t Priority() const { return m_Priority; }
    /// Volume within its sound group, 0 to 1.
    float Volume() const { return m_Volume; }

private:
    int32_t m_Id = 0;
    std::string m_AssetName;
    int32_t m_Priority = 0;
    float m_Volume = 0.f;
};

}  // namespace Korvane
