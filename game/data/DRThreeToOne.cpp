/*
 * Reads a reward line, whose data starts right after the id.
 */
#include "game/data/DRThreeToOne.h"

#include "game/data/DataRowParser.h"

namespace Korvane {

bool DRThreeToOne::ParseDataRow(std::string_view line, const fw::UserData& /*userData*/) {
    // With the remark layout, field 2 (Name) would be skipped and every later column read one
    // field late.
    DataRowParser row(line, "DRThreeToOne", DataRowParser::Layout::NoRemark);
    row.Id(m_Id)
        .String("Name", m_Name)
        .String("Description", m_Description)
        .Int("ItemType", m_ItemType)
        .String("ItemNum", m_ItemNum)
        .Int("ItemLv", m_ItemLv)
        .Int("CanDrop", m_CanDrop)
        .Int("CarLevel", m_CarLevel);
    return row.Finish();
}

}  // namespace Korvane
