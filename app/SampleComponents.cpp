/*
 * Enters the sample scene's behaviours into the engine's shared component registry, each under a
 * string equal to its class name.
 */
#include "app/SampleComponents.h"

#include "app/SampleFaller.h"
#include "app/SampleSpawner.h"
#include "app/SampleSpinner.h"
#include "engine/core/ComponentRegistry.h"

namespace korvane_app {

void RegisterSampleComponents() {
    auto& registry = eng::ComponentRegistry::Instance();
    registry.Register<SampleSpinner>("SampleSpinner");
    registry.Register<SampleSpawner>("SampleSpawner");
    registry.Register<SampleFaller>("SampleFaller");
}

}  // namespace korvane_app
