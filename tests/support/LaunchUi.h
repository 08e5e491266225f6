#pragma once
// The window stack of the launch scene, stood up by hand for the window tests: the authored UI
// root (its canvas and layers) and event system instantiated in the current world, then the
// window manager started at the portrait reference resolution. The templates are kept here,
// since their instances refer to them; `Clear` lets them go once the engine has gone.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/assets/AssetCache.h"
#include "engine/assets/Template.h"
#include "game/ui/framework/UIManager.h"

namespace testsupport {

class LaunchUi {
public:
    /// Instantiates UIRoot and EventSystem from `sourceDir`'s content, loading what they name
    /// through `assets`; whether both stood up, or the load report.
    ::testing::AssertionResult Instantiate(const std::filesystem::path& sourceDir, eng::AssetCache& assets);
    /// Starts the window manager (1080 × 1920, not fixed) and hands it back.
    static Korvane::UIManager* StartWindows();
    void Clear() { m_templates.clear(); }

private:
    std::vector<std::unique_ptr<eng::Template>> m_templates;
};

}  // namespace testsupport
