/*
 * Parses sound lines through one shared routine, so another table with the same columns can reuse
 * it from a derived class.
 */
#include "game/data/DRSound.h"

#include "game/data/DataRowParser.h"

namespace Korvane {

bool DRSound::ParseDataRow(std::string_view line, const fw::UserData& /*userData*/) { return Parse(line, "DRSound"); }

// `rowType` changes only the name shown in messages; columns and members stay the same.
bool DRSound::Parse(std::string_view line, const char* rowType) {
    DataRowParser row(line, rowType, DataRowParser::Layout::WithRemark);
    row.Id(m_Id)
        .String("AssetName", m_AssetName)
        .Int("Priority", m_Priority)
        .Bool("Loop", m_Loop)
        .Float("Volume", m_Volume)
        .Float("SpatialBlend", m_SpatialBlend)
        .Float("MaxDistance", m_MaxDistance);
    return row.Finish();
}

}  // namespace Korvane
