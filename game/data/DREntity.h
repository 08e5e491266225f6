#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "framework/datatable/DataRow.h"

namespace Korvane {

/// A row of table "Entity": entity templates; the id is the entity type id.
/// Fields: 1 Id, 2 remark (ignored), 3 AssetName.
class DREntity final : public fw::DataRow {
public:
    int Id() const override { return m_Id; }
    bool ParseDataRow(std::string_view line, const fw::UserData& userData) override;

    /// Template asset name (`AssetUtility::GetEntityAsset`).
    const std::string& AssetName() const { return m_AssetName; }

private:
    int32_t m_Id = 0;
    std::string m_AssetName;
};

}  // namespace Korvane
