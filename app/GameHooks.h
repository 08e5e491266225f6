#pragma once

namespace korvane_app {

/// Connects the shell to the libraries above it (sound rules, ...) by filling its hooks.
/// Called before the launch scene loads; `Uninstall` empties them again.
struct GameHooks {
    static void Install();
    static void Uninstall();
};

}  // namespace korvane_app
