/*
 * Keeps one set of hooks per world by storing it in the world's own context, so switching the
 * current world also switches the hooks.
 */
#include "game/units/ChariotHooks.h"

#include <stdexcept>

#include "engine/core/World.h"

namespace Korvane {

ChariotHooks& ChariotHooks::Current() {
    eng::World* world = eng::World::Current();
    if (!world) throw std::logic_error("ChariotHooks::Current() needs a current world");
    return world->Context<ChariotHooks>();
}

const ChariotHooks* ChariotHooks::Find() {
    const eng::World* world = eng::World::Current();
    return world ? world->FindContext<ChariotHooks>() : nullptr;
}

}  // namespace Korvane
