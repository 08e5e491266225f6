#pragma once
// A door that only a carried key opens.
//
// How this works: the door object carries a solid collider tagged "BlockDoor" (cars stop at it,
// bullets break on it) and a not-walkable navigation source, so walkers plan round it. A key
// the player carries asks `OpenOn` with the collider it touched; the door then destroys its
// whole object, which takes the source out of the navigation mesh: the mesh is rebuilt before
// the next path query and every walker re-plans through the gap.

#include "engine/core/Behaviour.h"

namespace eng {
class Collider;
}

namespace Korvane {

class LockDoor : public eng::Behaviour {
public:
    /// Opens the door for good: the door object goes at the end of the frame.
    void OpenDoor();
    /// Whether the door has been opened (its object is on its way out).
    bool IsOpen() const;

    /// Opens the locked door that `door` (or one of its parents) carries; false when there is
    /// none, or it is already open, so a key is only used up by a door that opened for it.
    static bool OpenOn(eng::Collider& door);
};

}  // namespace Korvane
