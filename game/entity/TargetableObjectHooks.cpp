/*
 * Reaches the hooks through the current world's context, so they belong to that world; without
 * one, Current throws while Find answers null, which lets callers treat hooks as optional.
 */
#include "game/entity/TargetableObjectHooks.h"

#include <stdexcept>

#include "engine/core/World.h"

namespace Korvane {

TargetableObjectHooks& TargetableObjectHooks::Current() {
    eng::World* world = eng::World::Current();
    if (!world) throw std::logic_error("TargetableObjectHooks::Current() needs a current world");
    return world->Context<TargetableObjectHooks>();
}

const TargetableObjectHooks* TargetableObjectHooks::Find() {
    const eng::World* world = eng::World::Current();
    return world ? world->FindContext<TargetableObjectHooks>() : nullptr;
}

}  // namespace Korvane
