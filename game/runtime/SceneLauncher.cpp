/*
 * Takes a scene from its launcher's creation to its exit, using the world's shared record of
 * current launcher and id. Awake writes that record, Start hands the preload lists to SceneHelper,
 * and EntryScene runs from the callback, so preload entries must be in place before Start. Leaving
 * goes through ExitScene, whose reset of the shared id tells a later OnDestroy that the exit steps
 * are done.
 */
#include "game/runtime/SceneLauncher.h"

#include <stdexcept>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/Reflector.h"
#include "engine/core/World.h"
#include "game/runtime/Logger.h"
#include "game/runtime/SceneHelper.h"

namespace Korvane {

void SceneLauncher::Reflect(eng::Reflector& r) { r.Field("sceneID", &SceneLauncher::sceneID); }

namespace {
SceneLauncher::Run& CurrentRun() {
    eng::World* world = eng::World::Current();
    if (!world) throw std::logic_error("SceneLauncher: there is no current world");
    return world->Context<SceneLauncher::Run>();
}
}  // namespace

eng::Ref<SceneLauncher>& SceneLauncher::scene() { return CurrentRun().scene; }
int32_t& SceneLauncher::id() { return CurrentRun().id; }
SceneLauncher::Run& SceneLauncher::MyRun() const { return GetWorld().Context<Run>(); }

void SceneLauncher::Awake() {
    Run& run = MyRun();
    run.scene = this;
    run.id = sceneID;
}

void SceneLauncher::Start() {
    eng::Ref<SceneLauncher> self(this);
    // Preloading spans several frames, so the callback holds a weak reference and does nothing if
    // the launcher is destroyed first.
    SceneHelper::Instance().Preload(preload_template, preload_resources, [self] {
        if (SceneLauncher* launcher = self.Get()) launcher->EntryScene();
    });
}

void SceneLauncher::EntryScene() {
    // A copy: a module may change the list while it enters.
    const auto current = modules;
    for (const auto& [name, m] : current)
        if (m) m->EntryScene();
    SceneHelper::Instance().SceneReady(MyRun().id);
}

void SceneLauncher::ToScene(int32_t target_id) {
    if (target_id < 0) {
        Logger::LogError("target SceneID {0} is error!", target_id);
        return;
    }
    if (target_id == MyRun().id) return;
    // Must come before ExitScene, which overwrites the current id passed here with -1.
    SceneHelper::Instance().LoadScene(MyRun().id, target_id);
    ExitScene();
}

void SceneLauncher::ExitScene() {
    MyRun().id = -1;
    // The copy also shares ownership, so a module removed from the list during the loop stays
    // alive until the loop ends.
    const auto current = modules;
    for (const auto& [name, m] : current)
        if (m) m->ExitScene();
}

void SceneLauncher::OnAppQuit() {
    // The destruction that follows must not count as leaving the scene.
    sceneID = MyRun().id - 1;
}

void SceneLauncher::OnDestroy() {
    // After ToScene the shared id is -1, so a launcher with sceneID 2 stops here instead of
    // exiting its modules twice.
    if (sceneID != MyRun().id) return;
    ExitScene();
    // Only a helper that still exists: the world may be going away.
    if (SceneHelper* helper = SceneHelper::Current(); helper && helper->GetGameObject().ActiveInHierarchy())
        helper->UnloadScene();
}

ISceneModule* SceneLauncher::module(std::string_view name) const {
    for (const auto& [key, m] : modules)
        if (key == name) return m.get();
    return nullptr;
}

void SceneLauncher::Preload(const std::string& path, const std::type_info& type, int32_t count) {
    if (type == typeid(eng::Template)) {
        // Adding a path again replaces its count: 2 and then 5 leaves 5, not 7.
        preload_template[path] = count;
    } else {
        preload_resources[path] = &type;
    }
}

}  // namespace Korvane
