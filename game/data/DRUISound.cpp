/*
 * Reads a UISound line; it lacks the loop and spatial columns of a Sound row, so Volume directly
 * follows Priority.
 */
#include "game/data/DRUISound.h"

#include "game/data/DataRowParser.h"

namespace Korvane {

bool DRUISound::ParseDataRow(std::string_view line, const fw::UserData& /*userData*/) {
    DataRowParser row(line, "DRUISound", DataRowParser::Layout::WithRemark);
    row.Id(m_Id)
        .String("AssetName", m_AssetName)
        .Int("Priority", m_Priority)
        .Float("Volume", m_Volume);
    return row.Finish();
}

}  // namespace Korvane
