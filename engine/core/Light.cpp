/*
 * Describes a light's serialized fields and keeps the light in its world's RenderRegistry while it
 * is enabled.
 */
#include "engine/core/Light.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/RenderRegistry.h"

namespace eng {

void Light::Reflect(Reflector& r) {
    r.Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .EnumField("shadows", &Light::shadows,
                   {{"None", LightShadows::None}, {"Hard", LightShadows::Hard}, {"Soft", LightShadows::Soft}})
        .Field("shadowStrength", &Light::shadowStrength)
        .Field("shadowDistance", &Light::shadowDistance)
        .Field("shadowBias", &Light::shadowBias);
}

void Light::OnComponentEnable() {
    // Registered before the base call, so the light is already listed when the base enable code
    // runs.
    RenderRegistry::Of(GetWorld()).Add(*this);
    Behaviour::OnComponentEnable();
}

void Light::OnComponentDisable() {
    // Find may return null, in which case there is nothing to remove.
    if (RenderRegistry* registry = RenderRegistry::Find(GetWorld())) registry->Remove(*this);
    Behaviour::OnComponentDisable();
}

}  // namespace eng
