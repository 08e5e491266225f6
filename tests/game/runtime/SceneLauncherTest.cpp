// Scene launchers and the scene helper: preload and entry, leaving for another scene through
// the loading scene, quitting; and the runtime start-up of HotfixComponent.

#include <algorithm>

#include "RuntimeFixture.h"
#include "engine/assets/AssetCache.h"
#include "engine/assets/MemoryAssetSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/runtime/HotfixComponent.h"
#include "game/runtime/IWindowManager.h"
#include "game/runtime/ResourceHelperAdaptor.h"
#include "game/runtime/SceneHelper.h"
#include "game/runtime/SceneLauncher.h"
#include "game/runtime/WindowManagerAccess.h"

using Korvane::SceneHelper;
using Korvane::SceneLauncher;

namespace {

// Checks how a scene is entered and left, and in which order the hotfix component starts the
// runtime. A launcher preloads in the first frames after it wakes and then enters its modules;
// ToScene exits them and has the scene helper load the target through the loading scene. The
// modules write enter and exit lines to g_log, while the helper's events fill loaded and progress,
// so tests can compare what happened and when. The log is global because launchers make their own
// modules, also those launchers a scene file creates; SetUp empties it.
std::vector<std::string> g_log;

struct RecordingModule final : Korvane::ISceneModule {
    explicit RecordingModule(std::string n) : name(std::move(n)) {}
    void EntryScene() override { g_log.push_back("enter " + name); }
    void ExitScene() override { g_log.push_back("exit " + name); }
    std::string name;
};

class TestLauncher final : public SceneLauncher {
public:
    // The module name is built from sceneID, so the id must be set before the launcher wakes: 5
    // gives "scene5".
    void Awake() override {
        SceneLauncher::Awake();
        modules["main"] = std::make_shared<RecordingModule>("scene" + std::to_string(sceneID));
    }
};

class SceneLauncherTest : public KorvaneTest::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        // Registered under a name so that a scene file can create the launcher through its "type"
        // entry.
        eng::ComponentRegistry::Instance().Register<TestLauncher>("TestLauncher");
        g_log.clear();
                helper = &SceneHelper::Instance();
        // The listeners capture the fixture. The helper goes with the world, which TearDown ends
        // while the fixture's vectors still exist.
        helper->sceneLoaded.AddListener([this](int32_t id) { loaded.push_back(id); });
        helper->loadProgress.AddListener([this](float p) { progress.push_back(p); });
    }
    TestLauncher* MakeLauncher(int32_t id) {
        eng::GameObject* go = eng::GameObject::Create("Launcher");
        // Switched off so that adding the component does not wake it yet. The id is set in
        // between, and SetActive(true) then runs Awake with the right value.
        go->SetActive(false);
        auto* launcher = go->AddComponent<TestLauncher>();
        launcher->sceneID = id;
        go->SetActive(true);
        return launcher;
    }

    SceneHelper* helper = nullptr;
    std::vector<int32_t> loaded;
    std::vector<float> progress;
};

TEST_F(SceneLauncherTest, AnEmptyPreloadReaches100PercentAfterTwoFrameEndsThenEnters) {
    TestLauncher* launcher = MakeLauncher(5);
    EXPECT_EQ(SceneLauncher::id(), 5);
    EXPECT_EQ(SceneLauncher::Scene<TestLauncher>(), launcher);
    Step();  // first frame: the preload starts, its first frame end reports 100 %
    EXPECT_EQ(helper->Progress(), 100);
    EXPECT_TRUE(g_log.empty());
    // The second frame end completes the preload; only then is the module entered and the scene
    // reported as loaded.
    Step();
    EXPECT_EQ(g_log, (std::vector<std::string>{"enter scene5"}));
    EXPECT_EQ(loaded, (std::vector<int32_t>{5}));
    EXPECT_FLOAT_EQ(progress.back(), 1.f);
    EXPECT_EQ(launcher->Module<RecordingModule>("main")->name, "scene5");
    EXPECT_EQ(launcher->module("other"), nullptr);
}

TEST_F(SceneLauncherTest, ToSceneRefusesBadTargetsAndUnknownOnesOnlyExit) {
    TestLauncher* launcher = MakeLauncher(1);
    // Two frames finish the preload and the entry. The log is emptied afterwards, so just the
    // exits remain to be seen.
    Steps(2);
    g_log.clear();
    // The current scene as target changes nothing, and a negative id is reported. In both cases
    // the scene is not exited.
    launcher->ToScene(1);
    EXPECT_TRUE(g_log.empty());
    launcher->ToScene(-1);
    EXPECT_EQ(Reports("target SceneID -1 is error!"), 1u);
    EXPECT_TRUE(g_log.empty());

    // An id without a name is found out later than a negative one: the scene has already been
    // exited, so the current id falls back to -1.
    launcher->ToScene(9);
    EXPECT_EQ(Reports(" target SceneID 9 is not contain in SceneNames "), 1u);
    EXPECT_EQ(g_log, (std::vector<std::string>{"exit scene1"}));
    EXPECT_EQ(SceneLauncher::id(), -1);
}

TEST_F(SceneLauncherTest, ADestroyedSceneExitsUnlessTheApplicationIsQuitting) {
    TestLauncher* launcher = MakeLauncher(1);
    Steps(2);
    g_log.clear();
    // The notice has to come before the destruction, because the launcher decides on the exit when
    // it is destroyed.
    world->NotifyQuit();
    eng::Object::Destroy(&launcher->GetGameObject());
    Step();
    EXPECT_TRUE(g_log.empty());

    // A launcher made after the quit notice exits normally, so the notice does not carry over to
    // it within the same world.
    launcher = MakeLauncher(2);
    Steps(2);
    g_log.clear();
    eng::Object::Destroy(&launcher->GetGameObject());
    Step();
    EXPECT_EQ(g_log, (std::vector<std::string>{"exit scene2"}));
}

TEST_F(SceneLauncherTest, SwitchingScenesGoesThroughTheLoadingSceneAndPreloadsTheTarget) {
    eng::MemoryAssetSource source;
    // The loading scene has to be in the source too, since a switch passes through it before the
    // target.
    source.Add("Assets/GameMain/Scenes/Loading.scene.json", R"({"format": "scene/1", "name": "Loading", "objects": []})");
    source.Add("Assets/GameMain/Scenes/Target.scene.json",
               R"({"format": "scene/1", "name": "Target", "objects": [
                   {"name": "Launcher", "components": [{"type": "TestLauncher", "sceneID": 3}]}]})");
    eng::AssetCache cache(source);
    helper->SetAssetCache(&cache);
    // The id leads to the file through this name: 3 gives "Target", which is loaded as
    // Assets/GameMain/Scenes/Target.scene.json.
    helper->SceneNames[3] = "Target";
    std::vector<std::pair<int32_t, int32_t>> unloaded;
    helper->sceneUnloaded.AddListener([&](int32_t from, int32_t to) { unloaded.emplace_back(from, to); });
    eng::GameObject* survivor = eng::GameObject::Create("Survivor");
    // Takes the object out of the scene's fate. It has to be found again after both the loading
    // scene and the target have come in.
    eng::Object::MarkPersistent(survivor);

    TestLauncher* first = MakeLauncher(1);
    Steps(2);
    g_log.clear();
    progress.clear();
    first->ToScene(3);
    // The event and the exit both happen inside ToScene, before any frame is stepped.
    EXPECT_EQ(unloaded, (std::vector<std::pair<int32_t, int32_t>>{{1, 3}}));
    EXPECT_EQ(g_log, (std::vector<std::string>{"exit scene1"}));
    // The list already holds 1 from the first launcher, so a second entry means the target is
    // ready. The limit of 30 frames keeps a stuck switch from hanging the test.
    for (int i = 0; i < 30 && loaded.size() < 2; ++i) Step();

    ASSERT_EQ(loaded, (std::vector<int32_t>{1, 3}));
    EXPECT_EQ(world->ActiveScene()->GetName(), "Target");
    EXPECT_EQ(g_log, (std::vector<std::string>{"exit scene1", "enter scene3"}));
    EXPECT_EQ(SceneLauncher::id(), 3);
    EXPECT_NE(eng::GameObject::Find("Survivor"), nullptr);
    // Percentages: up to 37 while switching, then 35..100 while preloading, never past 100.
    std::vector<int> percent;
    // Half is added before the cast so that a product just under a whole number, such as 36.999,
    // still counts as 37.
    for (float p : progress) percent.push_back(static_cast<int>(p * 100.f + 0.5f));
    ASSERT_FALSE(percent.empty());
    EXPECT_EQ(percent.front(), 1);
    EXPECT_NE(std::find(percent.begin(), percent.end(), 37), percent.end());
    EXPECT_EQ(percent.back(), 100);
    EXPECT_FALSE(helper->IsBusy());
}

TEST_F(SceneLauncherTest, ATargetThatCannotLoadStopsTheSwitchShortAndIsNamed) {
    eng::MemoryAssetSource source;
    source.Add("Assets/GameMain/Scenes/Loading.scene.json", R"({"format": "scene/1", "name": "Loading", "objects": []})");
    eng::AssetCache cache(source);
    helper->SetAssetCache(&cache);
    // The id has a name but the source has no such scene, so the switch starts and fails only
    // while loading.
    helper->SceneNames[4] = "Missing";
    TestLauncher* first = MakeLauncher(1);
    Steps(2);
    first->ToScene(4);
    // Waits for the helper to stop being busy, which must happen after a failed load as well, or
    // no later switch could start.
    for (int i = 0; i < 30 && helper->IsBusy(); ++i) Step();
    EXPECT_FALSE(helper->IsBusy());
    EXPECT_EQ(helper->FailedScene(), "Missing");
    EXPECT_EQ(Reports("Missing"), 1u);
    EXPECT_LT(helper->Progress(), 37) << "a failed load is not counted as done";
    // The 1 comes from the first launcher.
    EXPECT_EQ(loaded, (std::vector<int32_t>{1})) << "the missing scene is never reported ready";
}

struct FakeWindows final : Korvane::IWindowManager {
    std::vector<std::string> calls;
    void SetResolution(eng::Vector2 r) override {
        calls.push_back("resolution " + std::to_string(int(r.x)) + "x" + std::to_string(int(r.y)));
    }
    void SetFixedResolution(bool fixed) override { calls.push_back(fixed ? "fixed" : "stretch"); }
    void Startup() override {
        // Notes whether the timers were already running, which turns the start order into text
        // that can be compared.
        calls.push_back(Korvane::TimerManager::Instance().IsStarted() ? "startup after timers" : "startup");
    }
    void DestroyWindowExceptLayer(std::string_view layer, bool keep) override {
        calls.push_back("destroy except " + std::string(layer) + (keep ? " with" : " without") + " kept models");
    }
};

TEST_F(SceneLauncherTest, HotfixStartsTheRuntimeInOrder) {
    FakeWindows windows;
    // Set before the first frame, because the component picks up the window manager when it
    // starts, not when it is added; until then UI() is null.
    Korvane::WindowManagerAccess::Set(&windows);
    auto* hotfix = eng::GameObject::Create("GameEntry")->AddComponent<Korvane::HotfixComponent>();
    EXPECT_EQ(hotfix->UI(), nullptr);
    Step();
    EXPECT_TRUE(hotfix->IsStarted());
    EXPECT_EQ(hotfix->UI(), &windows);
    // This test installs no resource helper itself, so the adaptor found here was put in by the
    // component.
    EXPECT_NE(dynamic_cast<Korvane::ResourceHelperAdaptor*>(Korvane::ResourceHelper::Current()), nullptr);
    EXPECT_EQ(windows.calls, (std::vector<std::string>{"resolution 1080x1920", "stretch", "startup after timers"}));

    // The clean-up of a scene going away destroys the windows outside the top layer.
    windows.calls.clear();
    helper->UnloadScene();
    // The clean-up is spread over frames, so a few are stepped. Exactly one destroy call may come
    // out of them.
    Steps(4);
    EXPECT_EQ(windows.calls, (std::vector<std::string>{"destroy except TopLayer without kept models"}));
    // The access point holds the address of a local object, and the world lives on until TearDown,
    // so the object is withdrawn before it goes out of scope.
    Korvane::WindowManagerAccess::Leave(&windows);
}

}  // namespace
