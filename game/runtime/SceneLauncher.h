#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/runtime/ISceneModule.h"

namespace eng {
class Reflector;
}

namespace Korvane {

/// The component placed in each scene of the runtime library's scene flow: it knows the
/// scene's id, what to preload and the scene's modules. When created it becomes the current
/// launcher; on its first frame it preloads through `SceneHelper` and then enters the scene
/// (modules first, then `SceneHelper::SceneReady`). `ToScene` leaves for another scene. A
/// launcher destroyed without `ToScene` (the scene unloaded some other way) runs the exit
/// steps itself, except when the application is quitting. Subclasses fill `modules` and call
/// `Preload`, typically in `Awake`.
class SceneLauncher : public eng::Behaviour {
public:
    /// The current scene's launcher and id: state of the run (a context of the current world).
    struct Run {
        eng::Ref<SceneLauncher> scene;  ///< empty once it is gone
        int32_t id = -1;                ///< -1 while leaving the scene
    };
    /// The launcher of the current scene (empty once it is gone). Needs a current world.
    static eng::Ref<SceneLauncher>& scene();
    /// Id of the current scene; -1 while leaving it. Needs a current world.
    static int32_t& id();

    /// This scene's id (scene field "sceneID").
    int32_t sceneID = 0;
    /// The scene's modules by name.
    std::map<std::string, std::shared_ptr<ISceneModule>> modules;
    /// Templates to preload with their instance counts, by path.
    std::map<std::string, int32_t> preload_template;
    /// Other assets to preload, by path.
    std::map<std::string, const std::type_info*> preload_resources;

    static void Reflect(eng::Reflector& r);

    /// Enters every module (over a copy of the list), then reports the scene ready.
    virtual void EntryScene();
    /// Leaves for scene `target_id`: a negative id is reported, the current id ignored.
    virtual void ToScene(int32_t target_id);
    /// Marks the scene as being left (`id` = -1) and exits every module.
    virtual void ExitScene();

    /// The current launcher as T, or null.
    template <class T>
    static T* Scene() {
        return dynamic_cast<T*>(scene().Get());
    }
    /// The module called `name`, or null.
    ISceneModule* module(std::string_view name) const;
    template <class T>
    T* Module(std::string_view name) const {
        return dynamic_cast<T*>(module(name));
    }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnAppQuit() override;

protected:
    SceneLauncher() = default;
    /// Adds a preload entry: templates (the engine's template class) with `count` instances,
    /// anything else as a plain asset.
    void Preload(const std::string& path, const std::type_info& type, int32_t count = 1);

private:
    /// This launcher's world's record (the current world may be another one during teardown).
    Run& MyRun() const;
};

}  // namespace Korvane
