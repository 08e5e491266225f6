/*
 * Registers the car and vulture components with the engine, each under a string equal to its class
 * name; lookups by that string depend on it staying the same.
 */
#include "game/units/ChariotComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/units/Chariot.h"
#include "game/units/EnemyChariot.h"
#include "game/units/PlayerChariot.h"
#include "game/units/Vultures.h"
#include "game/units/VulturesSpawn.h"

namespace Korvane {

void RegisterChariotComponents(eng::ComponentRegistry& registry) {
    registry.Register<Chariot>("Chariot");
    registry.Register<PlayerChariot>("PlayerChariot");
    registry.Register<EnemyChariot>("EnemyChariot");
    registry.Register<Vultures>("Vultures");
    registry.Register<VulturesSpawn>("VulturesSpawn");
}

}  // namespace Korvane
