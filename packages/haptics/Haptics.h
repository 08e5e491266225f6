#pragma once

// Haptics: game code triggers vibration patterns through the static `Haptics` facade; a backend
// plays them. `Init()` opens an SDL2 rumble device (a game controller with rumble, else a haptic
// device) when one exists and falls back to the recording backend, so headless runs and
// machines without a device simply record. Trigger before Init or after Release does nothing.
// Main thread only.

#include <memory>

#include "packages/haptics/HapticType.h"
#include "packages/haptics/IHapticsBackend.h"

namespace pkg {

class RecordingHaptics;

struct Haptics {
    /// Picks the backend: an SDL rumble device when `allowDevice` and one exists, else the
    /// recording backend. Calling it again while initialised does nothing.
    static void Init(bool allowDevice = true);
    /// Uses the given backend (tests, custom devices); replaces any current one.
    static void Init(std::unique_ptr<IHapticsBackend> backend);
    /// Drops the backend (closing any device).
    static void Release();
    /// Plays a pattern on the backend.
    static void Trigger(HapticType type);

    static bool IsInitialized() { return Backend() != nullptr; }
    /// The current backend, or null.
    static IHapticsBackend* Backend();
    /// The current backend when it is the recording one, else null.
    static RecordingHaptics* Recording();
};

}  // namespace pkg
