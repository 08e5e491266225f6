/*
 * Switches between scenes and preloads what the next one needs, reporting both as one progress
 * value. LoadScene checks the target and starts CoLoadScene, which cleans up, passes through the
 * loading scene and then loads the target. Preload is a separate call that walks the resource and
 * template lists. Both write _progress, a percentage sent out through loadProgress: the switch
 * takes it to 37 and the preload maps its work onto 35 to 100. The long routines each hold a
 * BusyGuard on m_running while they run.
 */
#include "game/runtime/SceneHelper.h"

#include <malloc.h>

#include <cmath>
#include <vector>

#include "engine/assets/AssetCache.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/LoadReport.h"
#include "engine/core/Scene.h"
#include "engine/core/Wait.h"
#include "engine/core/World.h"
#include "framework/base/Registry.h"
#include "framework/log/Log.h"
#include "framework/resource/ResourceComponent.h"
#include "game/runtime/IEnumeratorExtension.h"
#include "game/runtime/IWindowManager.h"
#include "game/runtime/Logger.h"
#include "game/runtime/ResourceHelper.h"
#include "game/runtime/ResourcePool.h"
#include "game/runtime/WindowManagerAccess.h"

namespace Korvane {

namespace {
// Counts a running routine for IsBusy; lives in the routine's frame, so a stopped routine
// stops counting too.
struct BusyGuard {
    int& count;
    explicit BusyGuard(int& c) : count(c) { ++count; }
    ~BusyGuard() { --count; }
    BusyGuard(const BusyGuard&) = delete;
    BusyGuard& operator=(const BusyGuard&) = delete;
};

// Uses Current() so that asking does not create a helper; without one nothing is loading.
bool HelperBusy() {
    const ResourceHelper* helper = ResourceHelper::Current();
    return helper && helper->IsProsessRunning();
}

// malloc_trim hands free heap memory back to the system; it releases nothing that is still
// allocated.
void CollectMemory() { malloc_trim(0); }
}  // namespace

const std::string* SceneHelper::GetName(int32_t id) const {
    auto it = SceneNames.find(id);
    return it == SceneNames.end() ? nullptr : &it->second;
}

// Stores a percentage but sends a fraction: 37 goes out as 0.37.
void SceneHelper::SetProgress(int32_t value) {
    _progress = value;
    loadProgress.Invoke(static_cast<float>(value) / 100.f);
}

// A cache set in m_assets takes precedence over the resource component's. The result is null when
// neither is there.
eng::AssetCache* SceneHelper::Assets() const {
    if (m_assets) return m_assets;
    const fw::ResourceComponent* resources = fw::Registry::Get<fw::ResourceComponent>();
    return resources ? resources->GetAssetCache() : nullptr;
}

// An unknown id is logged and a target that is already active is ignored; in both cases no event
// is sent and no routine starts.
void SceneHelper::LoadScene(int32_t current_id, int32_t target_id) {
    const std::string* name = GetName(target_id);
    if (!name) {
        Logger::LogError(" target SceneID {0} is not contain in SceneNames ", target_id);
        return;
    }
    const eng::World* world = eng::World::Current();
    const eng::Scene* active = world ? world->ActiveScene() : nullptr;
    if (active && active->GetName() == *name) return;
    // Listeners are called while the old scene is still loaded, since the routine that removes it
    // starts afterwards.
    sceneUnloaded.Invoke(current_id, target_id);
    StartRoutine(CoLoadScene(target_id, *name));
}

bool SceneHelper::LoadSceneAtOnce(const std::string& name) {
    eng::World* world = eng::World::Current();
    eng::AssetCache* assets = Assets();
    const std::string path = sceneFolder + name + std::string(eng::SceneLoader::Extension);
    // Checked before anything is unloaded, so this failure leaves the present scenes as they are.
    if (!world || !assets) {
        Logger::LogError("SceneHelper: cannot load scene {0}: there is no world or asset cache.", path);
        return false;
    }
    // Single mode: everything but the persistent objects goes.
    std::vector<eng::Scene*> old;
    // The scenes are gathered first so that unloading does not change the list being walked.
    for (const auto& scene : world->Scenes())
        if (scene.get() != &world->PersistentScene()) old.push_back(scene.get());
    for (eng::Scene* scene : old) world->UnloadScene(*scene);
    eng::LoadReport report;
    // The report stays silent while loading; its text goes into the single error below.
    report.SetLogging(false);
    if (!eng::SceneLoader(*world, *assets).Load(path, &report)) {
        Logger::LogError("SceneHelper: cannot load scene {0}: {1}", path, report.ToString());
        // An empty stand-in keeps new objects out of the persistent scene.
        eng::Scene& empty = world->CreateScene("Untitled");
        empty.Activate();
        world->SetActiveScene(empty);
        return false;
    }
    return true;
}

// Windows outside the top layer go first, then the pool's idle instances and templates, then what
// the helper holds. Each step waits for a frame end and adds 1 to the progress.
eng::Routine SceneHelper::CoCleanUp() {
    co_await eng::Wait::FrameEnd{};
    if (IWindowManager* windows = WindowManagerAccess::Get()) windows->DestroyWindowExceptLayer(IWindowManager::TopLayer, false);
    SetProgress(_progress + 1);
    co_await eng::Wait::FrameEnd{};
    ResourcePool::Instance().Cleanup(true);
    SetProgress(_progress + 1);
    co_await eng::Wait::FrameEnd{};
    if (ResourceHelper* helper = ResourceHelper::Current()) helper->Cleanup();
    SetProgress(_progress + 1);
}

// Each step of the switch counts its share of the first 37 %: the shares are the steps' rough
// cost, and every step completes before its share is counted.
eng::Routine SceneHelper::CoLoadScene(int32_t /*target_id*/, std::string target_name) {
    // The progress runs 1, 2 after the wait for the helper, 5 after the clean-up, 6 after the
    // loading scene, 7 and 8 after the memory steps, 12 after the unused assets and 37 after the
    // target. The steps add to _progress, so a changed share moves all later values.
    BusyGuard busy(m_running);
    SetProgress(1);
    co_await eng::Wait::While{[] { return HelperBusy(); }};
    SetProgress(_progress + 1);
    co_await CoCleanUp();  // windows, pool, helper: +3
    co_await eng::Wait::FrameEnd{};
    // The loading scene only stands in while the target loads: without it the switch goes on.
    if (!LoadSceneAtOnce(SN_Loading)) 
        fw::Log::Warning("SceneHelper: the switch to {0} goes on without the loading scene.", target_name);
    SetProgress(_progress + 1);
    co_await eng::Wait::FrameEnd{};
    CollectMemory();
    SetProgress(_progress + 1);
    co_await eng::Wait::FrameEnd{};
    CollectMemory();
    SetProgress(_progress + 1);
    // Comes after the windows, the pool and the old scenes have been dealt with, so assets that
    // only they used can go.
    if (eng::AssetCache* assets = Assets()) assets->UnloadUnused();
    SetProgress(_progress + 4);
    co_await eng::Wait::Frame{};
    // On failure the progress stays at 12 and the name is kept in m_failedScene; a later
    // successful switch clears it.
    if (!LoadSceneAtOnce(target_name)) {
        // Reported by the load; the progress stops short, so nothing reports the scene ready.
        m_failedScene = target_name;
        co_return;
    }
    m_failedScene.clear();
    SetProgress(_progress + 25);
}

void SceneHelper::UnloadScene() { StartRoutine(CoUnloadScene()); }

// Cleans up in the same order as CoCleanUp, but reports no progress and leaves the loaded scenes
// in place.
eng::Routine SceneHelper::CoUnloadScene() {
    BusyGuard busy(m_running);
    co_await eng::Wait::While{[] { return HelperBusy(); }};
    co_await eng::Wait::FrameEnd{};
    if (IWindowManager* windows = WindowManagerAccess::Get()) windows->DestroyWindowExceptLayer(IWindowManager::TopLayer, false);
    co_await eng::Wait::FrameEnd{};
    ResourcePool::Instance().Cleanup(true);
    co_await eng::Wait::FrameEnd{};
    if (ResourceHelper* helper = ResourceHelper::Current()) helper->Cleanup();
}

void SceneHelper::Preload(TemplateList templates, ResourceList resources, std::function<void()> callback) {
    // The lists are copied into the fields first, because the routine then takes the originals by
    // move.
    preload_template = templates;
    preload_resources = resources;
    StartRoutine(CoPreload(std::move(templates), std::move(resources), std::move(callback)));
}

eng::Routine SceneHelper::CoPreload(TemplateList templates, ResourceList resources, std::function<void()> callback) {
    BusyGuard busy(m_running);
    // Maps 0..1 onto 35..100, dropping the fraction: 0.5 gives 32 + 35 = 67.
    auto act = [this](float p) { SetProgress(static_cast<int32_t>(65.f * p) + 35); };
    co_await IEnumeratorExtension::SuffixAction(CoOnPrepare(std::move(templates), std::move(resources), act),
                                                std::move(callback));
}

// Every list entry has an equal share, whatever its size. With three resources and one template a
// share is 0.25, so the second resource at half reports 0.25 * (1 + 0.5) = 0.375, shown as 59. The
// lists are parameters by value, so the references into them stay valid across the waits.
eng::Routine SceneHelper::CoOnPrepare(TemplateList templates, ResourceList resources, std::function<void(float)> act) {
    const std::size_t n = templates.size() + resources.size();
    // With nothing to load, this avoids dividing by zero and still reports completion.
    if (n == 0) {
        co_await eng::Wait::FrameEnd{};
        act(1.f);
        co_await eng::Wait::FrameEnd{};
        co_return;
    }
    const float slice = 1.f / static_cast<float>(n);
    int finished = 0;
    for (const auto& [path, type] : resources) {
        if (!path.empty()) {
            // No asset callback is passed, so a load that yields nothing is counted like any
            // other.
            co_await ResourceHelper::Instance().CoLoadAsync(
                path, *type, [&](float p) { act(slice * (static_cast<float>(finished) + p)); }, nullptr);
        }
        ++finished;
        act(slice * static_cast<float>(finished));
    }
    co_await eng::Wait::FrameEnd{};
    for (const auto& [path, count] : templates) {
        if (!path.empty()) {
            co_await ResourcePool::Instance().CoPreLoadInstanceAsync(
                path, count, [&](float p) { act(slice * (static_cast<float>(finished) + p)); });
        }
        // Counted for blank paths too, and for cached templates, which report no progress
        // themselves; the call below then brings the value up to the full share.
        ++finished;
        act(slice * static_cast<float>(finished));
    }
    co_await eng::Wait::FrameEnd{};
}

// The progress is reset directly instead of through SetProgress, so listeners are not told of the
// 0.
void SceneHelper::Dispose() {
    StopAllRoutines();
    _progress = 0;
}

}  // namespace Korvane
