#pragma once

namespace eng {
class ComponentRegistry;
}

namespace Korvane {

/// Registers the AI toolkit's scene components ("FieldOfView", "NPC", "NPCController", "NPCStats").
void RegisterAiComponents(eng::ComponentRegistry& registry);

}  // namespace Korvane
