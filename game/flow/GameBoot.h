#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace eng {
class Engine;
class LoadReport;
}  // namespace eng

namespace Korvane {

/// Starts the game in an engine: registers every scene component, procedure, table row and
/// window class the game uses, makes the run's window manager, loads the launch scene and
/// wires its framework to the engine (text reads and asset loads from the engine's content,
/// the settings store) and fills the entry object's game-manager slots. The procedures then
/// run from the first frame on. Everything a boot makes belongs to the engine's world, so
/// boots of one engine after another share nothing.
class GameBoot {
public:
    static constexpr std::string_view LaunchSceneAsset = "Assets/GameMain/Sources/Scenes/Launch.scene.json";

    struct Options {
        /// Where settings.db lives; empty keeps the settings in memory (tests only).
        std::filesystem::path dataDir;
        std::string launchScene = std::string(LaunchSceneAsset);
    };

    /// Registers the framework's and every game library's scene components, the procedures,
    /// the table row classes and the window classes (fixed tables). Calling again is harmless.
    static void RegisterComponents();
    /// Loads and wires the launch scene. False, with the reasons in `report` or `error`, when
    /// the scene cannot be loaded or lacks the framework root.
    [[nodiscard]] static bool Boot(eng::Engine& engine, const Options& options, eng::LoadReport& report, std::string& error);
    /// Wires a loaded scene's framework to the engine (text reads, asset loads, the settings
    /// store in `dataDir`, in memory when empty) and fills the game-manager slots. False when
    /// the scene has no FrameworkRoot.
    static bool WireFramework(eng::Engine& engine, const std::filesystem::path& dataDir);
};

}  // namespace Korvane
