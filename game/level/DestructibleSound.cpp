/*
 * Reaches the current world's sound entry in two ways: Current makes one for filling and throws
 * without a world, while PlayAt only looks one up.
 */
#include "game/level/DestructibleSound.h"

#include <stdexcept>

#include "engine/core/World.h"

namespace Korvane {

DestructibleSound& DestructibleSound::Current() {
    eng::World* world = eng::World::Current();
    if (!world) throw std::logic_error("DestructibleSound::Current() needs a current world");
    return world->Context<DestructibleSound>();
}

void DestructibleSound::PlayAt(int soundId, eng::Vector3 position) {
    const eng::World* world = eng::World::Current();
    const DestructibleSound* sound = world ? world->FindContext<DestructibleSound>() : nullptr;
    // Both a missing entry and an unfilled playAt end in silence.
    if (sound && sound->playAt) sound->playAt(soundId, position);
}

}  // namespace Korvane
