#pragma once

namespace Korvane {

/// How a route is travelled: `Default` and `Once` stop at the end, `Loop` starts over,
/// `PingPong` turns around at either end.
enum class MovementMode { Default = 0, Once = 1, Loop = 2, PingPong = 3 };

/// Steps `current` to the next of `count` waypoints by `mode`; `reverse` is the ping-pong
/// direction. A loop wraps to `loopStart`. Returns whether `current` is a waypoint after the
/// step. A route of one waypoint in ping-pong stays on it; an empty route has none.
bool StepWaypoint(MovementMode mode, int count, int loopStart, int& current, bool& reverse);

}  // namespace Korvane
