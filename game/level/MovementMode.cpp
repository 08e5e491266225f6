/*
 * Plain index arithmetic for walking a list of waypoints; the caller owns the index and the
 * direction, and both are changed in place.
 */
#include "game/level/MovementMode.h"

namespace Korvane {

bool StepWaypoint(MovementMode mode, int count, int loopStart, int& current, bool& reverse) {
    if (count <= 0) return false;
    if (mode == MovementMode::PingPong) {
        if (count == 1) {
            // Nowhere to turn to: without this the index would bounce between -1 and 2.
            current = 0;
            reverse = false;
            return true;
        }
        if (reverse) {
            const int old = current;
            if (--current < 0) {
                // Stepping back from 0 gives -1, so the index becomes 1 - 0 = 1, the neighbour of
                // the end just reached.
                current = 1 - old;
                reverse = false;
            }
        } else if (++current > count - 1) {
            // With 4 waypoints, stepping on from 3 gives 4, and 4 - 2 = 2 heads back.
            current -= 2;
            reverse = true;
        }
    } else {
        ++current;
        if (current > count - 1 && mode == MovementMode::Loop) {
            current = loopStart;
            // False when the loop start is itself no waypoint, as with count 1 and loopStart 1.
            return count > loopStart;
        }
    }
    return current >= 0 && current <= count - 1;
}

}  // namespace Korvane
