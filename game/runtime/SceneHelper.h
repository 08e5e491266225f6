#pragma once
// Switching scenes through an intermediate loading scene, and the preload of a new scene.
//
// How this works: `LoadScene` tells `sceneUnloaded`, then a routine on this component waits
// for the resource helper, destroys the windows outside the top layer, empties the resource
// pool and the helper, loads the loading scene in place of every scene but the persistent
// one, frees memory and unused assets, and loads the target scene (progress 1 to 37 %, each
// step counting its share once done). A target that cannot be loaded is reported and stops
// the switch short of 37 %, so the scene is never reported ready (`FailedScene` names it).
// The target scene's launcher then calls `Preload`, which loads its resources and templates
// (progress 35 to 100 %) and calls back, after which the launcher reports `SceneReady`.
// Scene assets are "<sceneFolder><name>.scene.json". Main thread; the routines advance once
// per frame.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <typeinfo>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "game/runtime/MonoSingleton.h"

namespace eng {
class AssetCache;
}

namespace Korvane {

class SceneHelper : public MonoSingleton<SceneHelper> {
public:
    using TemplateList = std::map<std::string, int32_t>;
    using ResourceList = std::map<std::string, const std::type_info*>;

    /// A scene is ready: its id.
    eng::Event<int32_t> sceneLoaded;
    /// Loading progress, 0..1.
    eng::Event<float> loadProgress;
    /// A scene change starts: current id, target id.
    eng::Event<int32_t, int32_t> sceneUnloaded;

    std::string SN_Loading = "Loading";
    std::map<int32_t, std::string> SceneNames{{1, "Launcher"}, {2, "Login"}};
    /// Folder of the scene assets (under the content root).
    std::string sceneFolder = "Assets/GameMain/Scenes/";

    /// The name of scene `id`, or null.
    const std::string* GetName(int32_t id) const;
    /// Starts the switch from `current_id` to `target_id`; an id missing from `SceneNames` is
    /// reported and nothing happens, and so does a target that is already the active scene.
    void LoadScene(int32_t current_id, int32_t target_id);
    /// The clean-up of a scene going away without a switch.
    void UnloadScene();
    /// Loads `resources`, then instantiates `templates` into the pool, reporting progress
    /// 35..100 %, then calls `callback`.
    void Preload(TemplateList templates, ResourceList resources, std::function<void()> callback);
    /// Tells `sceneLoaded`.
    void SceneReady(int32_t id) { sceneLoaded.Invoke(id); }

    /// Progress in percent.
    int32_t Progress() const { return _progress; }
    /// Stores the percentage and tells `loadProgress` (value / 100).
    void SetProgress(int32_t value);

    /// The cache scene files load through; unset, the framework resource manager's is used.
    void SetAssetCache(eng::AssetCache* cache) { m_assets = cache; }

    /// True while a switch, clean-up or preload routine runs.
    bool IsBusy() const { return m_running > 0; }
    /// The target of the last switch when it could not be loaded; empty after a good one.
    const std::string& FailedScene() const { return m_failedScene; }

    void Dispose() override;

private:
    eng::Routine CoLoadScene(int32_t target_id, std::string target_name);
    eng::Routine CoUnloadScene();
    eng::Routine CoCleanUp();
    eng::Routine CoOnPrepare(TemplateList templates, ResourceList resources, std::function<void(float)> act);
    eng::Routine CoPreload(TemplateList templates, ResourceList resources, std::function<void()> callback);
    eng::AssetCache* Assets() const;
    /// Replaces every scene but the persistent one by the scene called `name`; false when it
    /// could not be loaded (reported).
    [[nodiscard]] bool LoadSceneAtOnce(const std::string& name);

    int32_t _progress = 0;
    TemplateList preload_template;
    ResourceList preload_resources;
    eng::AssetCache* m_assets = nullptr;
    int m_running = 0;
    std::string m_failedScene;
};

}  // namespace Korvane
