/*
 * Reaches the door hooks kept as a context of the current world: `Current` insists on a world and
 * throws without one, while `Find` answers null instead.
 */
#include "game/units/KeyDoorHooks.h"

#include <stdexcept>

#include "engine/core/World.h"

namespace Korvane {

KeyDoorHooks& KeyDoorHooks::Current() {
    eng::World* world = eng::World::Current();
    if (!world) throw std::logic_error("KeyDoorHooks::Current() needs a current world");
    return world->Context<KeyDoorHooks>();
}

const KeyDoorHooks* KeyDoorHooks::Find() {
    const eng::World* world = eng::World::Current();
    return world ? world->FindContext<KeyDoorHooks>() : nullptr;
}

}  // namespace Korvane
