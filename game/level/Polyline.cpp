/*
 * Answers route queries straight from the transform's children, with no cached copy of the
 * waypoints. Stepping is handed to StepWaypoint and changes only the caller's index and direction,
 * so several walkers can share one route.
 */
#include "game/level/Polyline.h"

#include "engine/core/Reflector.h"
#include "engine/core/Transform.h"
#include "game/level/Point.h"

namespace Korvane {

void Polyline::Reflect(eng::Reflector& r) {
    r.EnumField("_lineType", &Polyline::_lineType,
                {{"Trunk", LineType::Trunk}, {"Branch", LineType::Branch}, {"Loop", LineType::Loop}})
        .EnumField("_movementMode", &Polyline::_movementMode,
                   {{"Default", MovementMode::Default},
                    {"Once", MovementMode::Once},
                    {"Loop", MovementMode::Loop},
                    {"PingPong", MovementMode::PingPong}})
        .Field("showGizmos", &Polyline::showGizmos)
        .Field("gizmoColor", &Polyline::gizmoColor)
        .Field("lineColor", &Polyline::lineColor)
        .Field("maxDistance", &Polyline::maxDistance)
        .Field("headPoint", &Polyline::headPoint);
}

int Polyline::PointCount() const {
    return GetTransform().ChildCount();
}

eng::Vector3 Polyline::GetPoint(int rIndex) const {
    const eng::Transform& self = GetTransform();
    // The range is checked here because a step can leave the index off the end: 3 on a three-point
    // route gives the polyline's own position instead of asking for a child that does not exist.
    if (rIndex >= 0 && rIndex < self.ChildCount()) return self.GetChild(rIndex)->GetPosition();
    return self.GetPosition();
}

bool Polyline::GetNextPoint(int& current, bool& reverse) const {
    // Loop start 0 wraps to the first child: with 3 points, index 2 steps to 3 and then becomes 0.
    return StepWaypoint(_movementMode, PointCount(), 0, current, reverse);
}

}  // namespace Korvane
