/*
 * Reads a Scene line: the asset name, then a music id that must be an integer, so an empty field
 * is refused.
 */
#include "game/data/DRScene.h"

#include "game/data/DataRowParser.h"

namespace Korvane {

bool DRScene::ParseDataRow(std::string_view line, const fw::UserData& /*userData*/) {
    DataRowParser row(line, "DRScene", DataRowParser::Layout::WithRemark);
    row.Id(m_Id)
        .String("AssetName", m_AssetName)
        .Int("BackgroundMusicId", m_BackgroundMusicId);
    return row.Finish();
}

}  // namespace Korvane
