#pragma once
#include "game/progress/SettingKey.h"

namespace Korvane {

/// The display choices of the settings window, stored in the settings store and applied at
/// once: the size of the windows' layout (UI scale) and a fullscreen window.
class DisplaySettings {
public:
    DisplaySettings() = delete;

    static constexpr SettingKey<float> UIScale{"Setting.UIScale", 1.f};
    static constexpr SettingKey<bool> Fullscreen{"Setting.Fullscreen", false};
    /// [Limit: the UI scale's range; stored values outside it are clamped]
    static constexpr float MinScale = 0.8f;
    static constexpr float MaxScale = 1.2f;

    /// Stores (and saves) the scale, clamped to the range, and resizes every window layer.
    static void SetUIScale(float scale);
    static float GetUIScale();
    /// Stores (and saves) the wish and hands it to the screen.
    static void SetFullscreen(bool on);
    /// The screen's current wish (F11 in a window changes it too).
    static bool IsFullscreen();
    /// Applies the stored choices (at the start of a stage's windows): the scale each time,
    /// the fullscreen choice once a run, so a later F11 is not undone.
    static void ApplyStored();
};

}  // namespace Korvane
