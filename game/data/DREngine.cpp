/*
 * Turns one Engine line into two finite floats; the chained reads consume fields left to right, so
 * call order is column order.
 */
#include "game/data/DREngine.h"

#include "game/data/DataRowParser.h"

namespace Korvane {

bool DREngine::ParseDataRow(std::string_view line, const fw::UserData& /*userData*/) {
    DataRowParser row(line, "DREngine", DataRowParser::Layout::WithRemark);
    row.Id(m_Id)
        .Float("Speed", m_Speed)
        .Float("TurnSpeed", m_TurnSpeed);
    return row.Finish();
}

}  // namespace Korvane
