#pragma once
// Where a walker stands on its route: the waypoint it heads for, whether it walks a ping-pong
// route backwards, and that waypoint's position. Enemy cars, soldiers and hostages each keep
// one; the route's movement mode decides what follows the last waypoint.

#include "engine/core/Vector3.h"

namespace Korvane {

class Polyline;

class RoutePosition {
public:
    /// Back before the first waypoint, walking forwards.
    void Restart();
    /// Steps to `route`'s next waypoint; whether there was one (past the end of a one-way
    /// route there is none, and the walker keeps the waypoint it holds). Either way the point
    /// is read again from the waypoint held, the first one before any.
    bool Next(const Polyline& route);

    int Index() const { return m_index; }
    bool Reverse() const { return m_reverse; }
    eng::Vector3 Point() const { return m_point; }

private:
    int m_index = -1;
    bool m_reverse = false;
    eng::Vector3 m_point;
};

}  // namespace Korvane
