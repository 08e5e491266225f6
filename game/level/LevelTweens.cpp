/*
 * Adds a tween system to the current world unless it has one, so repeated calls are harmless.
 */
#include "game/level/LevelTweens.h"

#include "engine/core/World.h"
#include "packages/tween/TweenSystem.h"

namespace Korvane {

void LevelTweens::Ensure() {
    if (eng::World* world = eng::World::Current(); world && !world->GetSystem<pkg::TweenSystem>())
        world->AddSystem<pkg::TweenSystem>();
}

}  // namespace Korvane
