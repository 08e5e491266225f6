#pragma once
// The doors and portals between the bot's car and its fight, from what the screen shows.
// When the nearest hostile cannot be reached on the ground because a locked door stands in the
// way, the car goes for the key: it fights the enemy carrying it, drives over it where it lies,
// and then drives into the door with it. When a portal's far end lies much nearer the hostile
// than the way round, the car drives into the portal.

#include <vector>

#include "engine/core/Vector3.h"

namespace eng {
class World;
}

namespace korvane_app {

class BotPassages {
public:
    struct Errand {
        enum class Kind { None, Go, Fight } kind = Kind::None;
        eng::Vector3 point;  ///< where to drive (Go), or the hostile to fight instead (Fight)
    };

    /// What to do instead of closing on `target` (the nearest hostile, or none).
    Errand Next(eng::World& world, eng::Vector3 car, const eng::Vector3* target);

private:
    /// [m] the length of the ground path from `from` to `to`; a large number when it does not get there.
    float PathLength(eng::World& world, eng::Vector3 from, eng::Vector3 to);

    /// Logs the errand when it changes.
    Errand Say(const char* what, Errand errand);

    std::vector<eng::Vector3> m_corners;
    const char* m_said = nullptr;
};

}  // namespace korvane_app
