#pragma once
// A scene of tests/fixtures (the screenshots' scenes) in a headless engine on a phone's portrait
// screen (540 × 960), over the source tree's content and the build's generated content: the
// engine is made at construction, so a test may register what the scene needs first; `Load`
// loads the scene and runs one frame.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/app/Engine.h"

namespace testsupport {

class FixtureScene {
public:
    /// `sourceDir` is the source tree, holding content/ and tests/fixtures/.
    explicit FixtureScene(const std::filesystem::path& sourceDir);

    /// Loads `scene` (a file name in tests/fixtures) and, once loaded, runs a frame; whether it
    /// loaded without errors, or the load report.
    ::testing::AssertionResult Load(const std::string& scene);

    eng::Engine* operator->() { return m_engine.get(); }

private:
    std::unique_ptr<eng::Engine> m_engine;
};

}  // namespace testsupport
