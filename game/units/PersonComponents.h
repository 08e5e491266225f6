#pragma once

namespace eng {
class ComponentRegistry;
}

namespace Korvane {

/// Registers the persons' scene components: "EnemyPerson", "NeutralPerson" and "NPCAdaptor".
void RegisterPersonComponents(eng::ComponentRegistry& registry);

}  // namespace Korvane
