/*
 * Reads an Entity line's id and asset name; the name is copied into the row, so the line need not
 * outlive it.
 */
#include "game/data/DREntity.h"

#include "game/data/DataRowParser.h"

namespace Korvane {

bool DREntity::ParseDataRow(std::string_view line, const fw::UserData& /*userData*/) {
    DataRowParser row(line, "DREntity", DataRowParser::Layout::WithRemark);
    row.Id(m_Id)
        .String("AssetName", m_AssetName);
    return row.Finish();
}

}  // namespace Korvane
