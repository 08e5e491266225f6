/*
 * Parses one stage row. The table has no remark, so MapID follows the id directly; the id is read
 * from the line, not computed from the three indices.
 */
#include "game/data/DRChapter.h"

#include "game/data/DataRowParser.h"

namespace Korvane {

bool DRChapter::ParseDataRow(std::string_view line, const fw::UserData& /*userData*/) {
    DataRowParser row(line, "DRChapter", DataRowParser::Layout::NoRemark);
    row.Id(m_Id)
        .Int("MapID", m_MapID)
        .Int("ChapterID", m_ChapterID)
        .Int("StageID", m_StageID)
        .String("SceneString", m_SceneString);
    return row.Finish();
}

}  // namespace Korvane
