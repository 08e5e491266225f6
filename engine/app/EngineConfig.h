#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

namespace eng {

/// How to build one engine instance.
struct EngineConfig {
    std::filesystem::path contentRoot;  ///< asset names are paths under it
    /// Searched after `contentRoot`, in order. Unset, the build's generated content (sounds) is
    /// used; `$KORVANE_GENERATED_CONTENT` overrides that folder.
    std::vector<std::filesystem::path> extraContentRoots;
    bool useGeneratedContent = true;
    int screenWidth = 1080;             ///< virtual screen headless; the window size otherwise
    int screenHeight = 1920;
    uint64_t seed = 0;
    float fixedDeltaTime = 0.02f;
    bool headless = true;
};

}  // namespace eng
