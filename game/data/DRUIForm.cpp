/*
 * Reads a UIForm line: two names, then two flags that accept only True or False, so "1" or an
 * empty field refuses the line.
 */
#include "game/data/DRUIForm.h"

#include "game/data/DataRowParser.h"

namespace Korvane {

bool DRUIForm::ParseDataRow(std::string_view line, const fw::UserData& /*userData*/) {
    DataRowParser row(line, "DRUIForm", DataRowParser::Layout::WithRemark);
    row.Id(m_Id)
        .String("AssetName", m_AssetName)
        .String("UIGroupName", m_UIGroupName)
        .Bool("AllowMultiInstance", m_AllowMultiInstance)
        .Bool("PauseCoveredUIForm", m_PauseCoveredUIForm);
    return row.Finish();
}

}  // namespace Korvane
