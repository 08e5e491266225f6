/*
 * Parses the two authored UI templates, instantiates each and keeps it in `m_templates`; starting
 * the window manager singleton is a separate step. `Instantiate` stops at the first template that
 * fails, so one that already stood up stays held until `Clear`.
 */
#include "tests/support/LaunchUi.h"

#include <fstream>
#include <sstream>

#include "engine/core/LoadReport.h"

namespace testsupport {

::testing::AssertionResult LaunchUi::Instantiate(const std::filesystem::path& sourceDir, eng::AssetCache& assets) {
    const std::filesystem::path ui = sourceDir / "content/Assets/GameMain/Sources/UI";
    for (const char* file : {"UIRoot.tmpl.json", "EventSystem.tmpl.json"}) {
        std::ifstream in(ui / file);
        std::stringstream text;
        text << in.rdbuf();
        eng::LoadReport report;
        auto tpl = eng::Template::Parse(file, text.str(), &assets, report);
        if (!tpl) return ::testing::AssertionFailure() << file << ": " << report.ToString();
        if (!tpl->Instantiate()) return ::testing::AssertionFailure() << file << " did not instantiate";
        m_templates.push_back(std::move(tpl));
    }
    return ::testing::AssertionSuccess();
}

Korvane::UIManager* LaunchUi::StartWindows() {
    Korvane::UIManager* manager = &Korvane::UIManager::Instance();
    // Both resolution settings go in before `Startup`, so they are in place when it runs.
    manager->Resolution = {1080.f, 1920.f};
    manager->FixedResolution = false;
    manager->Startup();
    return manager;
}

}  // namespace testsupport
