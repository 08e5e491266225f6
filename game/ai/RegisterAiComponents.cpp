#include "game/ai/RegisterAiComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/ai/FieldOfView.h"

namespace Korvane {

void RegisterAiComponents(eng::ComponentRegistry& registry) {
    registry.Register<FieldOfView>("FieldOfView");
}

}  // namespace Korvane
