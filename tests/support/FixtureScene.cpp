/*
 * Creates a headless engine whose content roots are both derived from the given source directory,
 * then loads one scene into it.
 */
#include "tests/support/FixtureScene.h"

#include "engine/core/LoadReport.h"

namespace testsupport {

FixtureScene::FixtureScene(const std::filesystem::path& sourceDir) {
    eng::EngineConfig config;
    config.contentRoot = sourceDir / "content";
    config.extraContentRoots.push_back(sourceDir / "tests/fixtures");
    config.screenWidth = 540;
    config.screenHeight = 960;
    m_engine = eng::Engine::CreateHeadless(config);
}

::testing::AssertionResult FixtureScene::Load(const std::string& scene) {
    eng::LoadReport report;
    if (!m_engine->LoadScene(scene, report)) return ::testing::AssertionFailure() << report.ToString();
    m_engine->Step(1.f / 60.f);
    // A scene can load and still leave errors in the report; those fail the result too, after the
    // frame has run.
    if (report.HasErrors()) return ::testing::AssertionFailure() << report.ToString();
    return ::testing::AssertionSuccess();
}

}  // namespace testsupport
