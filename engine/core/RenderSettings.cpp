/*
 * Describes the settings' fields for reflection, supplies the shared fallback values, and lists a
 * component in its world's RenderRegistry while it is live. The first one listed takes effect:
 * with A then B enabled, disabling A hands over to B, and enabling A again puts it behind B.
 */
#include "engine/core/RenderSettings.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/HandleTable.h"
#include "engine/core/RenderRegistry.h"

namespace eng {

void RenderSettings::Reflect(Reflector& r) {
    r.Field("ambientSky", &RenderSettings::ambientSky)
        .Field("ambientGround", &RenderSettings::ambientGround)
        .Field("ambientIntensity", &RenderSettings::ambientIntensity)
        .Field("fog", &RenderSettings::fog)
        .EnumField("fogMode", &RenderSettings::fogMode, {{"Linear", FogMode::Linear}, {"Exponential", FogMode::Exponential}})
        .Field("fogColor", &RenderSettings::fogColor)
        .Field("fogStart", &RenderSettings::fogStart)
        .Field("fogEnd", &RenderSettings::fogEnd)
        .Field("fogDensity", &RenderSettings::fogDensity)
        .Field("skyTop", &RenderSettings::skyTop)
        .Field("skyHorizon", &RenderSettings::skyHorizon)
        .Field("skyGround", &RenderSettings::skyGround);
}

const RenderSettings& RenderSettings::Defaults() {
    // A detached component used only as a value holder; the handle table outlives it.
    static const RenderSettings* defaults = [] {
        // Creates the table before the component is constructed. The component is never deleted,
        // so its destructor does not run at exit.
        HandleTable::Instance();
        return new RenderSettings();
    }();
    return *defaults;
}

void RenderSettings::OnComponentEnable() {
    RenderRegistry::Of(GetWorld()).Add(*this);
    Behaviour::OnComponentEnable();
}

void RenderSettings::OnComponentDisable() {
    // Find rather than Of, so that disabling never adds a registry to the world.
    if (RenderRegistry* registry = RenderRegistry::Find(GetWorld())) registry->Remove(*this);
    Behaviour::OnComponentDisable();
}

}  // namespace eng
