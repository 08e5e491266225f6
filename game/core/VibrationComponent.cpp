/*
 * Forwards the game's haptic requests to the haptics package and ties that package's start and
 * release to the component's life cycle. Permission to open a device is read from the world's Run
 * context at each start, so a call to AllowDevice after that changes nothing until the haptics
 * start again.
 */
#include "game/core/VibrationComponent.h"

#include "engine/core/World.h"
#include "framework/log/Log.h"
#include "packages/haptics/Haptics.h"

namespace Korvane {

void VibrationComponent::AllowDevice(bool allow) {
    // Without a world there is nowhere to keep the permission, so it is dropped with an error, not
    // held for a later world.
    if (eng::World* world = eng::World::Current())
        world->Context<Run>().allowDevice = allow;
    else
        fw::Log::Error("VibrationComponent: no world to allow the rumble device in");
}

// Reads the component's own world; if AllowDevice never ran there, the default false applies.
bool VibrationComponent::DeviceAllowed() const { return GetWorld().Context<Run>().allowDevice; }

void VibrationComponent::Awake() { pkg::Haptics::Init(DeviceAllowed()); }

// Re-enabled after a disable: the haptics were released and are started again.
void VibrationComponent::OnEnable() {
    // The check avoids a second Init when Awake has already started the haptics.
    if (!pkg::Haptics::IsInitialized()) pkg::Haptics::Init(DeviceAllowed());
}

void VibrationComponent::OnDisable() { pkg::Haptics::Release(); }

void VibrationComponent::TriggerDefault() { pkg::Haptics::Trigger(pkg::HapticType::Default); }
void VibrationComponent::TriggerVibrate() { pkg::Haptics::Trigger(pkg::HapticType::Vibrate); }
void VibrationComponent::TriggerSelection() { pkg::Haptics::Trigger(pkg::HapticType::Selection); }
void VibrationComponent::TriggerSuccess() { pkg::Haptics::Trigger(pkg::HapticType::Success); }
void VibrationComponent::TriggerWarning() { pkg::Haptics::Trigger(pkg::HapticType::Warning); }
void VibrationComponent::TriggerFailure() { pkg::Haptics::Trigger(pkg::HapticType::Failure); }
void VibrationComponent::TriggerLightImpact() { pkg::Haptics::Trigger(pkg::HapticType::LightImpact); }
void VibrationComponent::TriggerMediumImpact() { pkg::Haptics::Trigger(pkg::HapticType::MediumImpact); }
void VibrationComponent::TriggerHeavyImpact() { pkg::Haptics::Trigger(pkg::HapticType::HeavyImpact); }

}  // namespace Korvane
