#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "framework/datatable/DataRow.h"

namespace Korvane {

/// A row of table "UIForm": the framework's window table (template forms only).
/// Fields: 1 Id, 2 remark (ignored), 3 AssetName, 4 UIGroupName, 5 AllowMultiInstance, 6 PauseCoveredUIForm.
class DRUIForm final : public fw::DataRow {
public:
    int Id() const override { return m_Id; }
    bool ParseDataRow(std::string_view line, const fw::UserData& userData) override;

    /// Form template asset name.
    const std::string& AssetName() const { return m_AssetName; }
    /// UI group the form opens in.
    const std::string& UIGroupName() const { return m_UIGroupName; }
    /// May be open more than once.
    bool AllowMultiInstance() const { return m_AllowMultiInstance; }
    /// Pauses the forms it covers.
    bool PauseCoveredUIForm() const { return m_PauseCoveredUIForm; }

private:
    int32_t m_Id = 0;
    std::string m_AssetName;
    std::string m_UIGroupName;
    bool m_AllowMultiInstance = false;
    bool m_PauseCoveredUIForm = false;
};

}  // namespace Korvane
