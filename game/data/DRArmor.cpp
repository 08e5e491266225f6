/*
 * Parses one line of the armour table, reading the fields in the order the header lists them.
 */
#include "game/data/DRArmor.h"

#include "game/data/DataRowParser.h"

namespace Korvane {

bool DRArmor::ParseDataRow(std::string_view line, const fw::UserData& /*userData*/) {
    DataRowParser row(line, "DRArmor", DataRowParser::Layout::WithRemark);
    row.Id(m_Id)
        .Int("MaxHP", m_MaxHP)
        .Int("Defense", m_Defense);
    return row.Finish();
}

}  // namespace Korvane
