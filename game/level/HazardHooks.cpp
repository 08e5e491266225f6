/*
 * Hands out the current world's hazard hooks: Current makes them if needed, while Find only looks
 * and may return null, which callers must check.
 */
#include "game/level/HazardHooks.h"

#include <stdexcept>

#include "engine/core/World.h"

namespace Korvane {

HazardHooks& HazardHooks::Current() {
    eng::World* world = eng::World::Current();
    if (!world) throw std::logic_error("HazardHooks::Current() needs a current world");
    return world->Context<HazardHooks>();
}

const HazardHooks* HazardHooks::Find() {
    const eng::World* world = eng::World::Current();
    return world ? world->FindContext<HazardHooks>() : nullptr;
}

}  // namespace Korvane
