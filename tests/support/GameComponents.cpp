/*
 * Fills the shared component registry by calling the engine's registration functions one after
 * another, then the game's. A bare world makes none of these calls itself, so a new engine
 * component group has to be added here before tests can use it.
 */
#include "tests/support/GameComponents.h"

#include "engine/animation/AnimationComponents.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/RenderComponents.h"
#include "engine/navigation/NavigationComponents.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/ui/UiComponents.h"
#include "game/flow/GameBoot.h"

namespace testsupport {

void GameComponents::Register() {
    eng::ComponentRegistry& registry = eng::ComponentRegistry::Instance();
    eng::RegisterCoreComponents(registry);
    eng::RegisterPhysicsComponents(registry);
    eng::RegisterRenderComponents(registry);
    eng::RegisterAnimationComponents(registry);
    eng::RegisterNavigationComponents(registry);
    eng::RegisterUiComponents(registry);
    Korvane::GameBoot::RegisterComponents();
}

}  // namespace testsupport
