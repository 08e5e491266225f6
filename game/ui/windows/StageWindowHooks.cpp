#include "game/ui/windows/StageWindowHooks.h"

#include <stdexcept>

#include "engine/core/World.h"
#include "game/runtime/Logger.h"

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

void StageWindowHooks::Call(std::function<void()> StageWindowHooks::*hook, const char* what) {
    const StageWindowHooks* hooks = Find();
    // Copied first: the call may close windows and change the hooks.
    std::function<void()> call = hooks ? hooks->*hook : nullptr;
    if (!call) {
        Logger::LogError("{0} reached no running game", what);
        return;
    }
    call();
}

}  // namespace Korvane
