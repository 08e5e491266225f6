/*
 * Passes a filled release on to the function the game has set in the current world's hook.
 */
#include "game/level/HostageRelease.h"

#include <stdexcept>

#include "engine/core/World.h"

namespace Korvane {

HostageReleaseHook& HostageReleaseHook::Current() {
    eng::World* world = eng::World::Current();
    if (!world) throw std::logic_error("HostageReleaseHook::Current() needs a current world");
    return world->Context<HostageReleaseHook>();
}

bool HostageReleaseHook::Show(const HostageRelease& release) {
    const eng::World* world = eng::World::Current();
    const HostageReleaseHook* hook = world ? world->FindContext<HostageReleaseHook>() : nullptr;
    // Without a world, an entry or a function in it, nobody is shown and the caller gets false.
    if (!hook || !hook->show) return false;
    hook->show(release);
    return true;
}

}  // namespace Korvane
