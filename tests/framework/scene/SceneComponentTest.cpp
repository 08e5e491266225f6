// The scene manager: additive loads over later framework updates with every event carrying
// the caller's user data; unloads by asset name; the main camera follows.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/AssetCache.h"
#include "engine/assets/MemoryAssetSource.h"
#include "engine/core/Camera.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/RenderComponents.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "framework/base/FrameworkRoot.h"
#include "framework/event/EventComponent.h"
#include "framework/event/LoadSceneDependencyAssetEventArgs.h"
#include "framework/event/LoadSceneFailureEventArgs.h"
#include "framework/event/LoadSceneSuccessEventArgs.h"
#include "framework/event/LoadSceneUpdateEventArgs.h"
#include "framework/resource/ResourceComponent.h"
#include "framework/scene/SceneComponent.h"

namespace {

// Carries no data. Tests compare the pointer itself, so a match means the event brought back the
// very object given to LoadScene.
struct Tag : fw::Referenceable {};

// Builds a small world whose assets live in memory and writes down the scene events as text lines
// in the order they arrive. A test calls LoadScene, steps the world, then compares the log.
class SceneComponentTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::RegisterCoreComponents(eng::ComponentRegistry::Instance());
        eng::RegisterRenderComponents(eng::ComponentRegistry::Instance());
        // Three objects use templates but only two templates are distinct, as the crate appears
        // under ids 2 and 5. That is why the dependency events count to 2. The inner name Stage_1
        // differs from the file name on purpose of the name checks below.
        source.Add("Scenes/Stage.scene.json", R"({"format": "scene/1", "name": "Stage_1", "objects": [
            {"id": 1, "name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]},
            {"id": 2, "template": "Props/Crate.tmpl.json"},
            {"id": 3, "name": "Gate", "children": [{"id": 4, "template": "Props/Door.tmpl.json"}, {"id": 5, "template": "Props/Crate.tmpl.json"}]}]})");
        source.Add("Props/Crate.tmpl.json", R"({"format": "template/1", "objects": [{"name": "Crate"}]})");
        source.Add("Props/Door.tmpl.json", R"({"format": "template/1", "objects": [{"name": "Door"}]})");
        // The text stops after 34 characters, just behind the opening bracket, so the parser gives
        // up at column 35, the position the failure test looks for.
        source.Add("Scenes/Broken.scene.json", R"({"format": "scene/1", "objects": [)");

        auto* go = eng::GameObject::Create("Framework");
        go->AddComponent<fw::FrameworkRoot>();
        events = go->AddComponent<fw::EventComponent>();
        go->AddComponent<fw::ResourceComponent>()->SetAssetCache(&cache);
        scenes = go->AddComponent<fw::SceneComponent>();
        launch = world.ActiveScene();

        // Line and user data are pushed together, so equal indexes belong to one event until a
        // test clears only the log. The handlers copy this lambda, which holds the fixture
        // pointer, so it stays usable after SetUp returns.
        auto record = [this](const std::string& line, const fw::UserData& u) {
            log.push_back(line);
            data.push_back(u);
        };
        events->Subscribe(fw::LoadSceneSuccessEventArgs::EventId, fw::EventHandler([=](eng::Object*, const fw::EventArgs& e) {
                              const auto& a = static_cast<const fw::LoadSceneSuccessEventArgs&>(e);
                              record("success " + a.sceneAssetName, a.userData);
                          }));
        events->Subscribe(fw::LoadSceneFailureEventArgs::EventId, fw::EventHandler([=, this](eng::Object*, const fw::EventArgs& e) {
                              const auto& a = static_cast<const fw::LoadSceneFailureEventArgs&>(e);
                              record("failure " + a.sceneAssetName, a.userData);
                              lastError = a.errorMessage;
                          }));
        events->Subscribe(fw::LoadSceneUpdateEventArgs::EventId, fw::EventHandler([=](eng::Object*, const fw::EventArgs& e) {
                              const auto& a = static_cast<const fw::LoadSceneUpdateEventArgs&>(e);
                              // Adding a half before the cast rounds to the nearest percent: one
                              // third gives 33.8 and is cut to 33, two thirds gives 67.2 and is
                              // cut to 67.
                              record("update " + std::to_string(static_cast<int>(a.progress * 100 + 0.5f)), a.userData);
                          }));
        events->Subscribe(fw::LoadSceneDependencyAssetEventArgs::EventId, fw::EventHandler([=](eng::Object*, const fw::EventArgs& e) {
                              const auto& a = static_cast<const fw::LoadSceneDependencyAssetEventArgs&>(e);
                              record("dependency " + a.dependencyAssetName + " " + std::to_string(a.loadedCount) + "/" +
                                         std::to_string(a.totalCount),
                                     a.userData);
                          }));
    }
    // Runs whole frames of a sixtieth of a second. With zero frames it does nothing, which the
    // failure cases rely on.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step(1 / 60.f);
    }

    // Declaration order matters: the cache is built from a reference to the source, and members
    // are destroyed in reverse, so the world with its components goes before the cache, and the
    // cache before the source.
    eng::MemoryAssetSource source;
    eng::AssetCache cache{source};
    eng::World world;
    eng::Scene* launch = nullptr;
    fw::EventComponent* events = nullptr;
    fw::SceneComponent* scenes = nullptr;
    std::vector<std::string> log;
    std::vector<fw::UserData> data;
    std::string lastError;
};

using Lines = std::vector<std::string>;

}  // namespace

TEST_F(SceneComponentTest, LoadIsAdditiveAndReportsDependenciesProgressAndSuccessWithTheUserData) {
    auto tag = std::make_shared<Tag>();
    EXPECT_EQ(scenes->MainCamera(), nullptr);
    scenes->LoadScene("Scenes/Stage.scene.json", 0, tag);
    // The call only starts the load: until a frame runs, the scene counts as loading and not as
    // loaded.
    EXPECT_TRUE(scenes->SceneIsLoading("Scenes/Stage.scene.json"));
    EXPECT_FALSE(scenes->SceneIsLoaded("Scenes/Stage.scene.json"));
    Step();
    // One frame brings in both templates. Progress runs in thirds, two for the templates and the
    // last for the scene itself, hence 33 and 67 here and 100 in the next frame.
    EXPECT_EQ(log, (Lines{"dependency Props/Crate.tmpl.json 1/2", "update 33", "dependency Props/Door.tmpl.json 2/2", "update 67"}));
    EXPECT_EQ(eng::GameObject::Find("Gate"), nullptr);  // not built yet
    Step();
    EXPECT_EQ(log, (Lines{"dependency Props/Crate.tmpl.json 1/2", "update 33", "dependency Props/Door.tmpl.json 2/2", "update 67",
                          "update 100", "success Scenes/Stage.scene.json"}));
    // Covers the dependency and update events too, not just the final success.
    for (const fw::UserData& u : data) EXPECT_EQ(u, tag);

    EXPECT_EQ(scenes->GetLoadedSceneAssetNames(), (Lines{"Scenes/Stage.scene.json"}));
    // Lookup goes by asset path, while the scene object carries the name from its JSON.
    eng::Scene* stage = scenes->GetLoadedScene("Scenes/Stage.scene.json");
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(stage->GetName(), "Stage_1");
    EXPECT_NE(world.FindScene(launch->GetName()), nullptr);  // the launch scene stays
    EXPECT_NE(eng::GameObject::Find("Gate/Door"), nullptr);
    ASSERT_NE(scenes->MainCamera(), nullptr);
    EXPECT_EQ(scenes->MainCamera()->GetGameObject().GetName(), "Main Camera");
    // Derived from the path alone by dropping the folder and the .scene.json ending, so it gives
    // Stage and not Stage_1.
    EXPECT_EQ(fw::SceneComponent::GetSceneName("Scenes/Stage.scene.json"), "Stage");

    EXPECT_TRUE(scenes->UnloadScene("Scenes/Stage.scene.json"));
    EXPECT_TRUE(scenes->GetLoadedSceneAssetNames().empty());
    EXPECT_EQ(eng::GameObject::Find("Gate"), nullptr);
    // The only tagged camera belonged to the unloaded stage, so the main camera goes back to null.
    EXPECT_EQ(scenes->MainCamera(), nullptr);
    EXPECT_NE(eng::GameObject::Find("Framework"), nullptr);
    // Unloading a scene that is no longer loaded returns false.
    EXPECT_FALSE(scenes->UnloadScene("Scenes/Stage.scene.json"));

    // The same stage can be loaded again (a retried stage).
    log.clear();
    scenes->LoadScene("Scenes/Stage.scene.json");
    Step(2);
    EXPECT_EQ(log.back(), "success Scenes/Stage.scene.json");
}

TEST_F(SceneComponentTest, FailuresAreQueuedWithTheUserDataAndTheReason) {
    // Stage must be loaded before the table runs, because its last case expects the refusal of a
    // second load.
    scenes->LoadScene("Scenes/Stage.scene.json");
    Step(2);
    struct Case {
        std::string asset;
        std::string reason;
        int frames;  // updates until the failure is delivered
    };
    // Cases with one frame fail when the asset is fetched or parsed during an update. Cases with
    // zero frames are refused by checks on the request, so their event is already queued when
    // LoadScene returns.
    const std::vector<Case> cases = {
        {"Scenes/Missing.scene.json", "Scenes/Missing.scene.json", 1},
        {"Scenes/Broken.scene.json", "line 1, column 35: malformed JSON", 1},
        {"../Stage.scene.json", "may not leave the content root", 0},
        {"Scenes/Stage.txt", "is not a scene asset", 0},
        {"Scenes/Stage.scene.json", "is already loaded", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asset);
        auto tag = std::make_shared<Tag>();
        log.clear();
        data.clear();
        scenes->LoadScene(c.asset, 0, tag);
        EXPECT_TRUE(log.empty());  // never inside the call
        // Delivers the queued failure without running a frame, which shows that the refusal does
        // not depend on the load making progress.
        if (c.frames == 0) events->Drain();
        Step(c.frames);
        EXPECT_EQ(log, (Lines{"failure " + c.asset}));
        EXPECT_NE(lastError.find(c.reason), std::string::npos) << lastError;
        ASSERT_EQ(data.size(), 1u);
        EXPECT_EQ(data[0], tag);
    }

    // A second load of a scene still loading is refused; the first one goes on.
    log.clear();
    // The asset does not exist yet at this call. It is added before the first step, so the load
    // succeeds only because the source is read in a later update.
    scenes->LoadScene("Scenes/Other.scene.json");
    source.Add("Scenes/Other.scene.json", R"({"format": "scene/1", "objects": []})");
    scenes->LoadScene("Scenes/Other.scene.json");
    // A scene still loading cannot be unloaded, and trying does not cancel the load.
    EXPECT_FALSE(scenes->UnloadScene("Scenes/Other.scene.json"));
    Step(2);
    // The refusal of the second request arrives first. Without dependencies the progress goes from
    // 0 straight to 100.
    EXPECT_EQ(log, (Lines{"failure Scenes/Other.scene.json", "update 0", "update 100", "success Scenes/Other.scene.json"}));
}
