#pragma once

namespace eng {
class ComponentRegistry;
}

namespace Korvane {

/// Registers the car logic classes ("Chariot", "PlayerChariot", "EnemyChariot", "Vultures") so
/// that a template or a show by name can ask for them, and the "VulturesSpawn" scene marker.
void RegisterChariotComponents(eng::ComponentRegistry& registry);

}  // namespace Korvane
