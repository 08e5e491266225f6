#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/level/Int3.h"

namespace eng {
class Reflector;
}

namespace Korvane {

class Polyline;

/// A waypoint's authoring record: its neighbours on the line, a loop partner, its line and its
/// position in thousandths. Walkers read waypoints from the polyline's children, not from here.
class Point : public eng::Behaviour {
public:
    static void Reflect(eng::Reflector& r);

    eng::Ref<Point> _prev;
    eng::Ref<Point> _next;
    eng::Ref<Point> _loop;
    eng::Ref<Polyline> _line;
    Int3 _pos;

    Point* prev() const { return _prev.Get(); }
    Point* next() const { return _next.Get(); }
    Point* loop() const { return _loop.Get(); }
    Polyline* line() const { return _line.Get(); }
    Int3 pos() const { return _pos; }

    void ResetPrev(Point* point) { _prev = point; }
    void ResetNext(Point* point) { _next = point; }
    void ResetLine(Polyline* line);
    /// Links this point and `point` to each other (either may be null to unlink this one).
    void ResetLoop(Point* point);
    /// Moves the point onto height 0 and keeps its position as an Int3.
    void ResetPos();
};

}  // namespace Korvane
