#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace eng {
class Engine;
class LoadReport;
}  // namespace eng

namespace Korvane {

/// Starts the game in an engine: registers every scene component the launch scene uses,
/// loads the launch scene and wires its framework to the engine (text reads and asset loads
/// from the engine's content, the settings store). The procedures then run from the first
/// frame on.
class GameBoot {
public:
    static constexpr std::string_view LaunchSceneAsset = "Assets/GameMain/Sources/Scenes/Launch.scene.json";

    struct Options {
        /// Where settings.db lives; empty keeps the settings in memory (tests only).
        std::filesystem::path dataDir;
        std::string launchScene = std::string(LaunchSceneAsset);
    };

    /// Registers the framework's, the runtime's, the services' and the shell's components
    /// and procedures, and the table row classes. Calling again is harmless.
    static void RegisterComponents();
    /// Loads and wires the launch scene. False, with the reasons in `report` or `error`, when
    /// the scene cannot be loaded or lacks the framework root.
    static bool Boot(eng::Engine& engine, const Options& options, eng::LoadReport& report, std::string& error);
};

}  // namespace Korvane
