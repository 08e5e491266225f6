#pragma once
// The scene manager: stage scenes are loaded additively beside the launch scene (which holds
// the framework and stays) and unloaded by asset name.
//
// How this works: `LoadScene` records the request and returns. In the component's next
// framework update (FrameworkUpdateOrder::Scenes) the scene file is read and the templates it
// nests are loaded ahead, each reported by a LoadSceneDependencyAssetEventArgs (name, count,
// total) and a LoadSceneUpdateEventArgs (progress below 1). In the update after that the
// scene is built through the engine's SceneLoader and becomes the active scene, so objects
// created during the stage belong to it and go when it is unloaded; then progress 1 and
// LoadSceneSuccessEventArgs are queued, or LoadSceneFailureEventArgs at whichever step
// failed. Every event carries the caller's user data. `UnloadScene` destroys the scene at
// once. The main camera is looked up again after every load and unload.
//
// Needs the ResourceComponent's asset cache.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "framework/base/FrameworkComponent.h"
#include "framework/base/Referenceable.h"

namespace eng {
class Camera;
class ComponentRegistry;
class Scene;
}  // namespace eng

namespace fw {

class SceneComponent final : public FrameworkComponent {
public:
    SceneComponent();
    ~SceneComponent() override;

    int UpdateOrder() const override { return FrameworkUpdateOrder::Scenes; }
    void OnFrameworkUpdate(float elapseSeconds, float realElapseSeconds) override;
    void Start() override;

    /// Loads the *.scene.json asset additively over the next framework updates. A scene that is
    /// loaded or loading already fails (error logged, failure event queued). `priority`:
    /// higher first when several loads wait.
    void LoadScene(std::string sceneAssetName, int priority = 0, UserData userData = {});
    /// Destroys a loaded scene now; false (with an error) when it is not loaded or still
    /// loading.
    bool UnloadScene(std::string_view sceneAssetName, UserData userData = {});

    /// Asset names of the loaded scenes, in load order.
    std::vector<std::string> GetLoadedSceneAssetNames() const;
    std::vector<std::string> GetLoadingSceneAssetNames() const;
    bool SceneIsLoaded(std::string_view sceneAssetName) const;
    bool SceneIsLoading(std::string_view sceneAssetName) const;
    /// The engine scene of a loaded asset, or null.
    eng::Scene* GetLoadedScene(std::string_view sceneAssetName) const;

    /// "Assets/GameMain/Scenes/Menu.scene.json" -> "Menu"; empty for a name without the
    /// scene extension.
    static std::string GetSceneName(std::string_view sceneAssetName);

    /// The camera found by the last refresh (null when none, or once it is gone).
    eng::Camera* MainCamera() const;
    /// Takes the first live camera tagged "MainCamera".
    void RefreshMainCamera();

    void OnDestroy() override;

private:
    struct Request {
        std::string assetName;
        int priority = 0;
        UserData userData;
        float requestTime = 0.f;
        uint64_t requestUpdate = 0;
        bool dependenciesDone = false;
    };
    struct Loaded {
        std::string assetName;
        eng::Scene* scene = nullptr;
    };

    bool Advance(Request& request);  // true when the request is finished
    bool ReadDependencies(Request& request, std::string& error);
    void Fail(const Request& request, const std::string& message);
    bool IsLive(const eng::Scene* scene) const;

    std::vector<Request> m_requests;
    std::vector<Loaded> m_loaded;
    eng::Ref<eng::Camera> m_mainCamera;
    uint64_t m_updateCount = 0;
};

/// Registers this library's components for scenes ("SceneComponent").
void RegisterSceneComponents(eng::ComponentRegistry& registry);

}  // namespace fw
