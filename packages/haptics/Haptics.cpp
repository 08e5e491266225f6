/*
 * Holds the one process-wide backend and forwards triggers to it, pairing each type with its
 * pattern from PatternFor. Init, Release and the accessors all work on the same owning pointer,
 * and a null pointer means uninitialised.
 */
#include "packages/haptics/Haptics.h"

#include <spdlog/spdlog.h>

#include "packages/haptics/RecordingHaptics.h"
#include "packages/haptics/SdlRumbleHaptics.h"

namespace pkg {

namespace {

std::unique_ptr<IHapticsBackend>& Current() {
    static std::unique_ptr<IHapticsBackend> backend;
    return backend;
}

}  // namespace

void Haptics::Init(bool allowDevice) {
    if (Current()) return;
    std::unique_ptr<IHapticsBackend> backend;
    if (allowDevice) backend = SdlRumbleHaptics::TryOpen();
    if (!backend) backend = std::make_unique<RecordingHaptics>();
    spdlog::info("Haptics: {}", backend->Name());
    Current() = std::move(backend);
}

// Replaces without the guard the other overload has; passing null leaves haptics uninitialised.
void Haptics::Init(std::unique_ptr<IHapticsBackend> backend) { Current() = std::move(backend); }

void Haptics::Release() { Current().reset(); }

void Haptics::Trigger(HapticType type) {
    if (IHapticsBackend* backend = Current().get()) backend->Play(type, PatternFor(type));
}

IHapticsBackend* Haptics::Backend() { return Current().get(); }

// The cast also yields null when there is no backend.
RecordingHaptics* Haptics::Recording() { return dynamic_cast<RecordingHaptics*>(Current().get()); }

}  // namespace pkg
