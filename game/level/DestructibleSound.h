#pragma once
// How a breaking prop is heard: the game's sound rules live above the level objects, so the
// game fills this entry for the current world (one per world) and the props call it. Empty:
// props break silently (a bare test world).

#include <functional>

#include "engine/core/Vector3.h"

namespace Korvane {

struct DestructibleSound {
    /// Plays row `soundId` of the destructible-object sounds at `position` (world).
    std::function<void(int soundId, eng::Vector3 position)> playAt;

    /// The current world's entry, made on first use; without a world, a logic error.
    static DestructibleSound& Current();
    /// Plays through the current world's entry, if it has one.
    static void PlayAt(int soundId, eng::Vector3 position);
};

}  // namespace Korvane
