#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "framework/datatable/DataRow.h"

namespace Korvane {

/// A row of table "Sound": game sounds.
/// Fields: 1 Id, 2 remark (ignored), 3 AssetName, 4 Priority, 5 Loop, 6 Volume, 7 SpatialBlend, 8 MaxDistance.
class DRSound : public fw::DataRow {
public:
    int Id() const override { return m_Id; }
    bool ParseDataRow(std::string_view line, const fw::UserData& userData) override;

    /// Sound asset name (`AssetUtility::GetSoundAsset`).
    const std::string& AssetName() const { return m_AssetName; }
    /// Playback priority.
    int32_t Priority() const { return m_Priority; }
    /// Loops.
    bool Loop() const { return m_Loop; }
    /// Volume within its sound group, 0 to 1.
    float Volume() const { return m_Volume; }
    /// 0 flat to 1 fully positional.
    float SpatialBlend() const { return m_SpatialBlend; }
    /// Distance in world units at which a positional sound fades out.
    float MaxDistance() const { return m_MaxDistance; }

protected:
    /// Reads the line, naming `rowType` in its messages.
    bool Parse(std::string_view line, const char* rowType);

private:
    int32_t m_Id = 0;
    std::string m_AssetName;
    int32_t m_Priority = 0;
    bool m_Loop = false;
    float m_Volume = 0.f;
    float m_SpatialBlend = 0.f;
    float m_MaxDistance = 0.f;
};

}  // namespace Korvane
