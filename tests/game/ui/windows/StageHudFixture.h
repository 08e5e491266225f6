/*
 * Boots a headless engine on the shipped content and hands tests the live window stack together
 * with the components its windows read. SetUp goes through Boot, which fills the world slots,
 * installs the ads provider factory, creates the wrapper and then starts the windows; later steps
 * rely on the earlier ones. Tests open windows with OpenLoaded, look into their scene objects
 * through Part, Shown and ViewOf, and advance time only by stepping fixed frames. TearDown undoes
 * what outlives the engine: the factory and the class registry.
 */
#pragma once
// A headless engine with the game's window stack over the real content (authored templates
// and the generated sprites), an in-memory settings store, the money component, the timers,
// an SDKWrapper whose rewarded videos answer as asked (or play in the overlay window), and the
// stage-window hooks.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/LoadReport.h"
#include "framework/base/FrameworkRoot.h"
#include "framework/localization/LocalizationComponent.h"
#include "framework/resource/ResourceComponent.h"
#include "framework/setting/SettingComponent.h"
#include "game/core/GameEntry.h"
#include "game/progress/PlayerMoneyComponent.h"
#include "game/progress/ProgressKeys.h"
#include "game/runtime/DataCenter.h"
#include "game/runtime/Logger.h"
#include "game/runtime/ResourceHelperAdaptor.h"
#include "game/runtime/ResourcePool.h"
#include "game/runtime/TimerManager.h"
#include "game/services/SDKWrapper.h"
#include "game/ui/framework/UIClassRegistry.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/framework/UIUtil.h"
#include "game/ui/windows/RewardVideoAds.h"
#include "game/ui/windows/StageWindowHooks.h"
#include "game/ui/windows/UIWindows.h"
#include "packages/sdk/LocalAdsProvider.h"
#include "tests/game/ui/framework/UiFrameworkFixture.h"

namespace KorvaneUiTest {

class StageHudWindowsTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.f / 60.f;

    // A derived fixture that needs another mode, or windowedAds, overrides this and calls Boot
    // itself.
    void SetUp() override { Boot(pkg::AdsMode::Complete); }

    void Boot(pkg::AdsMode ads) {
        eng::EngineConfig config;
        config.contentRoot = SourceDir() / "content";
        config.screenWidth = 1080;
        config.screenHeight = 1920;
        engine = eng::Engine::CreateHeadless(config);
        // GameObject::Create takes no world, so the engine's world has to be current before the
        // first object is made.
        engine->GetWorld().MakeCurrent();
        eng::GameObject* framework = eng::GameObject::Create("Framework");
        framework->AddComponent<fw::FrameworkRoot>();
        framework->AddComponent<fw::ResourceComponent>()->SetAssetCache(&engine->Assets());
        settings = framework->AddComponent<fw::SettingComponent>();
        settings->UseMemory();
        money = framework->AddComponent<Korvane::PlayerMoneyComponent>();
        localization = framework->AddComponent<fw::LocalizationComponent>();
        // Windows find these components through the world's slots, not through the Framework
        // object, so a component left out here is unknown to them.
        Korvane::GameEntry::Slots& slots = Korvane::GameEntry::WorldSlots();
        slots.Setting = settings;
        slots.PlayerMoneyComponent = money;
        slots.Localization = localization;
        Korvane::ResourceHelper::Instance().Override<Korvane::ResourceHelperAdaptor>();
        Korvane::TimerManager::Instance().Startup();

        // Has to be in place before the SDKWrapper is created below. windowedAds is read when the
        // factory runs, not when it is set.
        Korvane::SDKWrapper::SetProviderFactory([this, ads](eng::World& world) {
            Korvane::SDKProviders providers;
            if (windowedAds) {
                providers.ads = std::make_unique<Korvane::RewardVideoAds>(world.MainThread(), ads);
            } else {
                auto local = std::make_unique<pkg::LocalAdsProvider>(world.MainThread(), ads);
                // The captured mode hides the member of the same name, hence this->. The raw
                // pointer is taken before the move, as local is null afterwards.
                this->ads = local.get();
                providers.ads = std::move(local);
            }
            return providers;
        });
        wrapper = eng::GameObject::Create("SDKWrapper")->AddComponent<Korvane::SDKWrapper>();

        // A failed assertion returns from Boot with manager and hooks still null; because it
        // counts as a fatal failure in SetUp, gtest then skips the test body.
        ASSERT_TRUE(launchUi.Instantiate(SourceDir(), engine->Assets()));
        Korvane::RegisterUiWindows();
        manager = testsupport::LaunchUi::StartWindows();
        hooks = &Korvane::StageWindowHooks::Current();
        Step();
    }

    // The factory goes first because it captures this fixture, which is gone by the next test.
    // Component, window and object pointers must not be used once the engine is reset.
    void TearDown() override {
        Korvane::SDKWrapper::SetProviderFactory({});
        Korvane::UIClassRegistry::Instance().Clear();
        engine.reset();
        launchUi.Clear();
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine->Step(kFrame);
    }
    // Rounds to the nearest whole frame: 0.3 s gives 18 and 3.3 s gives 198. Plain truncation
    // could lose a frame when the float quotient lands just under the integer.
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds / kFrame + 0.5f)); }

    /// Opens and steps until the view has its scene object.
    Korvane::UIWindow* OpenLoaded(const std::string& ui_name, const Korvane::UIArgs& args = {}) {
        // Waits at most 10 frames for the scene object. A failure is reported but does not stop
        // the test, and the result can be null, so callers assert on it.
        Korvane::UIWindow* window = manager->OpenWindow(ui_name, args);
        for (int i = 0; i < 10 && window && !window->View->GetGameObject(); ++i) Step();
        EXPECT_TRUE(window && window->View->GetGameObject()) << ui_name;
        return window;
    }
    template <class View>
    View* ViewOf(const std::string& ui_name) const {
        Korvane::UIWindow* window = manager->GetWindow(ui_name);
        // Null both when there is no such window and when its view is of another type.
        return window ? dynamic_cast<View*>(window->View.get()) : nullptr;
    }
    template <class Model>
    Model* ModelOf(const std::string& ui_name) const {
        Korvane::UIWindow* window = manager->GetWindow(ui_name);
        return window ? dynamic_cast<Model*>(window->Model.get()) : nullptr;
    }
    // The true flag restricts the lookup to open windows. Without it a closed window is still
    // found, which is how ModelOf can inspect a model after the close.
    bool IsOpen(const std::string& ui_name) const { return manager->GetWindow(ui_name, true) != nullptr; }
    /// The node at `path` in the open window's scene object, or null.
    eng::GameObject* Part(const std::string& ui_name, const std::string& path) const {
        Korvane::UIWindow* window = manager->GetWindow(ui_name);
        eng::GameObject* root = window && window->View ? window->View->GetGameObject() : nullptr;
        eng::Transform* at = root ? Korvane::UIUtil::FindTrans(&root->GetTransform(), path) : nullptr;
        return at ? &at->GetGameObject() : nullptr;
    }
    /// Shown in the hierarchy (the part and every parent active).
    bool Shown(const std::string& ui_name, const std::string& path) const {
        // A missing part counts as not shown, so a false result alone does not prove that the path
        // exists.
        eng::GameObject* part = Part(ui_name, path);
        return part && part->ActiveInHierarchy();
    }
    /// Reads the language's authored dictionary into the localization manager.
    void UseLanguage(const std::string& language) {
        const std::filesystem::path file = SourceDir() / "content/Assets/GameMain/Sources/Localization" / language /
                                           "Dictionaries/Default.xml";
        // The same string names the dictionary's folder and the language, so it has to match both
        // spellings.
        const std::optional<fw::Language> parsed = fw::ParseLanguage(language);
        ASSERT_TRUE(parsed) << language;
        localization->SetLanguage(*parsed);
        // Emptied before parsing, so that no text of the previous language remains under a key the
        // new dictionary lacks.
        localization->RemoveAllRawStrings();
        std::string error;
        ASSERT_TRUE(localization->ParseData(ReadFile(file), error, file.string())) << error;
    }
    std::vector<std::string> Events() const { return wrapper ? wrapper->SentEvents() : std::vector<std::string>{}; }
    // Counts pending error lines containing the fragment. An empty fragment is found in any line,
    // so Reports("") counts them all.
    static std::size_t Reports(const std::string& fragment) {
        std::size_t n = 0;
        for (const std::string& line : Korvane::Logger::PendingErrors())
            if (line.find(fragment) != std::string::npos) ++n;
        return n;
    }

    // Owns the world; the raw pointers below only observe objects living in it.
    std::unique_ptr<eng::Engine> engine;
    testsupport::LaunchUi launchUi;
    Korvane::UIManager* manager = nullptr;
    Korvane::StageWindowHooks* hooks = nullptr;
    fw::SettingComponent* settings = nullptr;
    fw::LocalizationComponent* localization = nullptr;
    Korvane::PlayerMoneyComponent* money = nullptr;
    Korvane::SDKWrapper* wrapper = nullptr;
    /// Set before Boot: rewarded videos play in the overlay window instead of answering at once.
    bool windowedAds = false;
    // Owned by the providers handed to the wrapper. Stays null when windowedAds is set, since no
    // local provider is made then.
    pkg::LocalAdsProvider* ads = nullptr;
};

}  // namespace KorvaneUiTest
