/*
 * Reads and sets the engine's global time scale as the game speed, and registers the base
 * components.
 */
#include "framework/base/BaseComponent.h"

#include "engine/core/ComponentRegistry.h"
#include "framework/base/FrameworkRoot.h"

#include "engine/core/World.h"

namespace fw {

float BaseComponent::GetGameSpeed() const { return eng::Time::GetTimeScale(); }

// The comparison also sends NaN to 0, since NaN > 0 is false.
void BaseComponent::SetGameSpeed(float speed) { eng::Time::SetTimeScale(speed > 0.f ? speed : 0.f); }

void RegisterBaseComponents(eng::ComponentRegistry& registry) {
    registry.Register<FrameworkRoot>("FrameworkRoot");
    registry.Register<BaseComponent>("BaseComponent");
}

}  // namespace fw
