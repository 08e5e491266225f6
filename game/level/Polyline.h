#pragma once
// A route of straight legs between waypoints.
//
// How this works: the waypoints are the polyline object's children, in child order; waypoint
// i is child i's world position, read when asked, so moving a child moves the route. A walker
// keeps its own index and asks `GetNextPoint` for the next one; the movement mode decides what
// comes after the last waypoint (stop, start over, or turn around).

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "game/level/MovementMode.h"

namespace eng {
class Reflector;
}

namespace Korvane {

class Point;

enum class LineType { Trunk = 0, Branch = 1, Loop = 2 };

class Polyline : public eng::Behaviour {
public:
    static void Reflect(eng::Reflector& r);

    LineType _lineType = LineType::Trunk;
    MovementMode _movementMode = MovementMode::Default;
    bool showGizmos = true;
    eng::Color gizmoColor = eng::Color::Cyan();
    eng::Color lineColor = eng::Color::Cyan();
    float maxDistance = 10.f;
    eng::Ref<Point> headPoint;

    LineType lineType() const { return _lineType; }
    MovementMode movementMode() const { return _movementMode; }

    int PointCount() const;
    /// Waypoint `rIndex` in world space; the polyline's own position for an index that is not
    /// a waypoint.
    eng::Vector3 GetPoint(int rIndex) const;
    /// Steps `current` by the movement mode; whether it is a waypoint afterwards.
    bool GetNextPoint(int& current, bool& reverse) const;
};

}  // namespace Korvane
