#pragma once
#include "framework/base/FrameworkComponent.h"

namespace Korvane {

/// Haptics for the game: when it wakes it starts the platform haptics, when disabled it
/// releases them. The game calls only `TriggerVibrate` (the player's car takes damage).
class VibrationComponent final : public fw::FrameworkComponent {
public:
    /// Whether waking may open a rumble device: a setting of the run (a world context), off by
    /// default so headless runs and tests only record.
    struct Run {
        bool allowDevice = false;
    };
    /// Lets the current world's component open a rumble device; the windowed application calls
    /// it before the launch scene loads.
    static void AllowDevice(bool allow);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void TriggerDefault();
    void TriggerVibrate();
    void TriggerSelection();
    void TriggerSuccess();
    void TriggerWarning();
    void TriggerFailure();
    void TriggerLightImpact();
    void TriggerMediumImpact();
    void TriggerHeavyImpact();

private:
    bool DeviceAllowed() const;
};

}  // namespace Korvane
