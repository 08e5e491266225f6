/*
 * Sets a waypoint's links to its line and loop partner, and flattens its position into the integer
 * copy kept beside the transform.
 */
#include "game/level/Point.h"

#include "engine/core/Reflector.h"
#include "engine/core/Transform.h"
#include "game/level/Polyline.h"

namespace Korvane {

void Point::Reflect(eng::Reflector& r) {
    r.Field("_prev", &Point::_prev)
        .Field("_next", &Point::_next)
        .Field("_loop", &Point::_loop)
        .Field("_line", &Point::_line)
        .Field("_pos", &Point::_pos);
}

void Point::ResetLine(Polyline* line) {
    _line = line;
}

void Point::ResetLoop(Point* point) {
    _loop = point;
    // A null point clears only this side, as there is no partner to link back.
    if (point) point->_loop = this;
}

void Point::ResetPos() {
    eng::Transform& t = GetTransform();
    eng::Vector3 p = t.GetPosition();
    p.y = 0.f;
    t.SetPosition(p);
    // Taken from the flattened vector, so the stored position and the transform agree on height 0.
    _pos = Int3::FromVector(p);
}

}  // namespace Korvane
