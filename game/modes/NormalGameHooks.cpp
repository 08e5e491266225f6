/*
 * Both accessors resolve the hooks through the current world, so each world has its own set; Find
 * never creates one and gives null where Current would throw.
 */
#include "game/modes/NormalGameHooks.h"

#include <stdexcept>

#include "engine/core/World.h"

namespace Korvane {

NormalGameHooks& NormalGameHooks::Current() {
    eng::World* world = eng::World::Current();
    if (!world) throw std::logic_error("NormalGameHooks::Current() needs a current world");
    return world->Context<NormalGameHooks>();
}

const NormalGameHooks* NormalGameHooks::Find() {
    const eng::World* world = eng::World::Current();
    return world ? world->FindContext<NormalGameHooks>() : nullptr;
}

}  // namespace Korvane
