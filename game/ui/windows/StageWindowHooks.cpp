/*
 * Keeps the stage windows' hooks in the current world's context, so another world has its own set;
 * readers use Find and must test for null.
 */
#include "game/ui/windows/StageWindowHooks.h"

#include <stdexcept>

#include "engine/core/World.h"

namespace Korvane {

StageWindowHooks& StageWindowHooks::Current() {
    eng::World* world = eng::World::Current();
    if (!world) throw std::logic_error("StageWindowHooks::Current() needs a current world");
    return world->Context<StageWindowHooks>();
}

const StageWindowHooks* StageWindowHooks::Find() {
    const eng::World* world = eng::World::Current();
    return world ? world->FindContext<StageWindowHooks>() : nullptr;
}

}  // namespace Korvane
