#pragma once
#include <functional>

#include "engine/core/Vector3.h"

namespace Korvane {

class TargetableObject;

/// What the hazards need from the units above them, filled by the game for the current world:
/// dropping one bomb, and telling which enemies may call an air strike. An empty hook does
/// nothing (no bomb falls; nobody commands). A seam, not a call: the units sit above this library.
struct HazardHooks {
    /// Shows a bomb of bullet type `bulletId` at `position`, owned by nobody of the enemy camp.
    std::function<void(int bulletId, eng::Vector3 position)> showBomb;
    /// Whether `enemy` is one that commands air strikes.
    std::function<bool(const TargetableObject& enemy)> canCommand;

    /// The current world's hooks, made on first use; without a world, a logic error.
    static HazardHooks& Current();
    /// The current world's hooks if it has any.
    static const HazardHooks* Find();
};

}  // namespace Korvane
