/*
 * Boots an engine for each test and serves window templates from memory, so window code can run
 * frame by frame. SetUp calls Boot, which creates the engine, makes its world current, lays an
 * asset cache over the in-memory source and then starts the window manager. A test adds templates,
 * opens windows and advances time with Step. TearDown releases the engine ahead of the cache,
 * because the resource component was handed a raw pointer to that cache.
 */
#pragma once
// A headless engine with the window stack of the game: the authored "UIRoot" and
// "EventSystem", the framework's resource manager over in-memory window templates, the
// runtime's resource helper, and a started window manager. The singletons belong to the
// engine's world, so each test starts with fresh ones.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/app/Engine.h"
#include "engine/assets/AssetCache.h"
#include "engine/assets/MemoryAssetSource.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/LoadReport.h"
#include "framework/base/FrameworkRoot.h"
#include "framework/resource/ResourceComponent.h"
#include "game/runtime/DataCenter.h"
#include "game/runtime/Logger.h"
#include "game/runtime/ResourceHelperAdaptor.h"
#include "game/runtime/ResourcePool.h"
#include "game/runtime/TimerManager.h"
#include "game/ui/framework/UIClassRegistry.h"
#include "game/ui/framework/UIConfig.h"
#include "game/ui/framework/UIManager.h"
#include "tests/support/LaunchUi.h"

namespace KorvaneUiTest {

// An unset variable and an empty one both fall back to the working directory.
inline std::filesystem::path SourceDir() {
    const char* dir = std::getenv("KORVANE_SOURCE_DIR");
    return dir && *dir ? std::filesystem::path(dir) : std::filesystem::path(".");
}

// A path that cannot be opened gives an empty string, not an error.
inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

/// A window template: a stretched root named like the window with `children` (JSON objects).
inline std::string WindowTemplate(const std::string& name, const std::string& children = "") {
    // Both strings are pasted in unescaped: `name` must hold no quotes, and several children need
    // commas between them. An empty `children` leaves a valid empty array.
    return R"({"format": "template/1", "objects": [{"id": 1, "name": ")" + name +
           R"(", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
              "children": [)" + children + "]}]}";
}

class UiFrameworkTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.f / 60.f;

    void SetUp() override { Boot({1080, 1920}); }

    // With `startWindows` false, `manager` is left untouched, so the caller must fetch it and run
    // Startup itself after changing its settings.
    void Boot(eng::Vector2 screen, bool startWindows = true) {
        eng::EngineConfig config;
        config.contentRoot = SourceDir() / "content";
        config.useGeneratedContent = false;
        config.screenWidth = static_cast<int>(screen.x);
        config.screenHeight = static_cast<int>(screen.y);
        engine = eng::Engine::CreateHeadless(config);
        // Must come before the first Instance() call below, since the singletons live in the
        // current world.
        engine->GetWorld().MakeCurrent();
        cache = std::make_unique<eng::AssetCache>(source);
        cache->RegisterLoader<eng::AnimationClip>(
            [](const std::string& name, std::string_view text, eng::AssetCache&, eng::LoadReport& report)
                -> std::unique_ptr<eng::Asset> { return eng::AnimationClip::Parse(text, name, report); });
        eng::GameObject* framework = eng::GameObject::Create("Framework");
        framework->AddComponent<fw::FrameworkRoot>();
        framework->AddComponent<fw::ResourceComponent>()->SetAssetCache(cache.get());
        Korvane::ResourceHelper::Instance().Override<Korvane::ResourceHelperAdaptor>();
        // A failed assertion returns from Boot only, before the window manager is started.
        ASSERT_TRUE(launchUi.Instantiate(SourceDir(), engine->Assets()));
        if (!startWindows) return;
        manager = testsupport::LaunchUi::StartWindows();
    }

    // `source` is not emptied here, so templates added earlier are still there when a test boots a
    // second time.
    void TearDown() override {
        Korvane::UIClassRegistry::Instance().Clear();
        engine.reset();
        launchUi.Clear();
        cache.reset();
    }

    /// Makes `ui_name`'s template available to the resource pool.
    void AddWindowTemplate(const std::string& ui_name, const std::string& children = "") {
        source.Add(std::string(Korvane::ResourceHelper::AssetsFolderName) + Korvane::UIConfig::TemplatePathOf(ui_name),
                   WindowTemplate(ui_name, children));
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine->Step(kFrame);
    }
    /// Opens and steps until the view has its scene object (at most 10 frames).
    Korvane::UIWindow* OpenLoaded(const std::string& ui_name, const Korvane::UIArgs& args = {}) {
        Korvane::UIWindow* window = manager->OpenWindow(ui_name, args);
        // A view that already has its object, such as a pooled one, costs no frames.
        for (int i = 0; i < 10 && window && !window->View->GetGameObject(); ++i) Step();
        EXPECT_TRUE(window && window->View->GetGameObject()) << ui_name;
        return window;
    }
    // Counts matching log lines, so a fragment occurring twice in one line counts once.
    static std::size_t Reports(const std::string& fragment) {
        std::size_t n = 0;
        for (const std::string& line : Korvane::Logger::PendingErrors())
            if (line.find(fragment) != std::string::npos) ++n;
        return n;
    }

    // Declared first so that it is destroyed last, after the cache built over it.
    eng::MemoryAssetSource source;
    std::unique_ptr<eng::AssetCache> cache;
    std::unique_ptr<eng::Engine> engine;
    testsupport::LaunchUi launchUi;
    Korvane::UIManager* manager = nullptr;
};

}  // namespace KorvaneUiTest
