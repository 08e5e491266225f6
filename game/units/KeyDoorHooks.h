#pragma once
#include <functional>

namespace eng {
class Collider;
}

namespace Korvane {

/// How a key opens the locked door it touches, filled for the current world by the level
/// objects' library (which stands beside this one): given the door's "BlockDoor" collider, it
/// opens that door. An empty hook opens nothing, and the key stays with its holder.
struct KeyDoorHooks {
    std::function<bool(eng::Collider& door)> openDoor;

    /// The current world's hooks, made on first use; without a world, a logic error.
    static KeyDoorHooks& Current();
    static const KeyDoorHooks* Find();
};

}  // namespace Korvane
