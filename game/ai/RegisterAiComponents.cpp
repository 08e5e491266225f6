/*
 * Binds four AI component types to the string names the registry knows them by, so renaming a
 * class need not change its registered name.
 */
#include "game/ai/RegisterAiComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/ai/FieldOfView.h"
#include "game/ai/NPC.h"
#include "game/ai/NPCController.h"
#include "game/ai/NPCStats.h"

namespace Korvane {

void RegisterAiComponents(eng::ComponentRegistry& registry) {
    registry.Register<FieldOfView>("FieldOfView");
    registry.Register<NPC>("NPC");
    registry.Register<NPCController>("NPCController");
    registry.Register<NPCStats>("NPCStats");
}

}  // namespace Korvane
