/*
 * Reads a Music line's id and asset name; an empty name is accepted, a missing field refuses the
 * line.
 */
#include "game/data/DRMusic.h"

#include "game/data/DataRowParser.h"

namespace Korvane {

bool DRMusic::ParseDataRow(std::string_view line, const fw::UserData& /*userData*/) {
    DataRowParser row(line, "DRMusic", DataRowParser::Layout::WithRemark);
    row.Id(m_Id)
        .String("AssetName", m_AssetName);
    return row.Finish();
}

}  // namespace Korvane
