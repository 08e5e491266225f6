/*
 * Advances a walker along a polyline: each step runs on copies of index and direction, which are
 * stored back only when it succeeds.
 */
#include "game/ai/RoutePosition.h"

#include "game/level/Polyline.h"

namespace Korvane {

void RoutePosition::Restart() {
    m_index = -1;
    m_reverse = false;
}

bool RoutePosition::Next(const Polyline& route) {
    int index = m_index;
    bool reverse = m_reverse;
    const bool stepped = route.GetNextPoint(index, reverse);
    if (stepped) {
        m_index = index;
        m_reverse = reverse;
    }
    m_point = route.GetPoint(m_index < 0 ? 0 : m_index);
    return stepped;
}

}  // namespace Korvane
