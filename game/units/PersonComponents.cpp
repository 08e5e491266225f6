/*
 * Registers the person components under the string names by which the registry knows them, one
 * name for each of the three classes.
 */
#include "game/units/PersonComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/units/EnemyPerson.h"
#include "game/units/NPCAdaptor.h"
#include "game/units/NeutralPerson.h"

namespace Korvane {

void RegisterPersonComponents(eng::ComponentRegistry& registry) {
    registry.Register<EnemyPerson>("EnemyPerson");
    registry.Register<NeutralPerson>("NeutralPerson");
    registry.Register<NPCAdaptor>("NPCAdaptor");
}

}  // namespace Korvane
