#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace fw {
class Variable;
}

namespace Korvane {

/// What the shell calls in the libraries built on top of it. The shell sits below the sound
/// rules, the platform services, the progress components and the windows, so it reaches them
/// through these hooks, which those libraries (or the application) install at start-up.
/// An empty hook means "not available in this build" and each caller says what it does then.
/// Main thread only.
struct ShellHooks {
    using Action = std::function<void()>;

    /// Sound rules: mute, or set the volume of, a sound group and keep the choice in the
    /// settings. Empty: the shell sets the group directly.
    inline static std::function<void(std::string_view group, bool mute)> muteSoundGroup;
    inline static std::function<void(std::string_view group, float volume)> setSoundGroupVolume;
    /// Plays a row of the music table as the one background track. Empty: no music.
    inline static std::function<void(int musicId)> playMusic;

    /// The menu's start of the reward-choice, item and car-shop components, in that order.
    inline static Action initMenuComponents;
    /// A new player-data record for the data node "PlayerDataSaveNode". Empty: no record.
    inline static std::function<std::shared_ptr<fw::Variable>()> newPlayerDataSave;

    /// Opens the loading window "UILoading" with its status (and, for the covering
    /// animation, the action run when it ends); false when there is no such window.
    inline static std::function<bool(int status, Action animationEnded)> openLoadingWindow;
    /// The status of the loading window's kept model; nothing when there is no such model.
    inline static std::function<std::optional<int>()> loadingWindowStatus;

    /// Empties every hook (tests, shutdown).
    static void Reset() {
        muteSoundGroup = {};
        setSoundGroupVolume = {};
        playMusic = {};
        initMenuComponents = {};
        newPlayerDataSave = {};
        openLoadingWindow = {};
        loadingWindowStatus = {};
    }
};

}  // namespace Korvane
