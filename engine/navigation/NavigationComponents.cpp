/*
 * Binds the two navigation component types to the string names under which the registry will know
 * them.
 */
#include "engine/navigation/NavigationComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavMeshSource.h"

namespace eng {

void RegisterNavigationComponents(ComponentRegistry& registry) {
    registry.Register<NavMeshSource>("NavMeshSource");
    registry.Register<NavAgent>("NavAgent");
}

}  // namespace eng
