#pragma once
#include "framework/base/FrameworkComponent.h"

namespace Korvane {

/// Haptics for the game: when it wakes it starts the platform haptics, when disabled it
/// releases them. The game calls only `TriggerVibrate` (the player's car takes damage).
class VibrationComponent final : public fw::FrameworkComponent {
public:
    /// Whether waking may open a rumble device; off by default so headless runs and tests only
    /// record. The windowed application turns it on before the launch scene loads.
    inline static bool allowDevice = false;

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
};

}  // namespace Korvane
