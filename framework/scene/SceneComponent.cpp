/*
 * Carries scene loads through two stages, one per framework update, and keeps track of the scenes
 * that result. `LoadScene` either refuses a request at once with a failure event or appends it to
 * `m_requests`; the update hands due requests to `Advance`, which first reads dependencies and
 * later builds the scene and records it in `m_loaded`. `m_updateCount` stamps requests so that the
 * stages fall in different updates. `m_loaded` holds plain pointers to scenes owned by the world,
 * so lookups confirm them with `IsLive` before handing them out.
 */
#include "framework/scene/SceneComponent.h"

#include <algorithm>

#include "engine/assets/AssetCache.h"
#include "engine/assets/AssetName.h"
#include "engine/assets/SceneDocument.h"
#include "engine/assets/SceneLoader.h"
#include "engine/assets/Template.h"
#include "engine/core/Camera.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/LoadReport.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "framework/base/Registry.h"
#include "framework/event/EventComponent.h"
#include "framework/event/LoadSceneDependencyAssetEventArgs.h"
#include "framework/event/LoadSceneFailureEventArgs.h"
#include "framework/event/LoadSceneSuccessEventArgs.h"
#include "framework/event/LoadSceneUpdateEventArgs.h"
#include "framework/log/Log.h"
#include "framework/resource/ResourceComponent.h"

namespace fw {

namespace {

// Looked up afresh for each stage, since the resource component or its cache may go away between
// updates. Callers must handle null.
eng::AssetCache* Cache() {
    ResourceComponent* resource = Registry::Get<ResourceComponent>();
    return resource ? resource->GetAssetCache() : nullptr;
}

}  // namespace

SceneComponent::SceneComponent() = default;

SceneComponent::~SceneComponent() = default;

void SceneComponent::Start() {
    // A scene load may already have found a camera before Start runs; that one is kept.
    if (!m_mainCamera) RefreshMainCamera();
}

std::string SceneComponent::GetSceneName(std::string_view sceneAssetName) {
    if (!sceneAssetName.ends_with(eng::SceneLoader::Extension)) return {};
    std::string_view file = eng::AssetName::FileName(sceneAssetName);
    // For "Assets/GameMain/Scenes/Menu.scene.json" the file part is "Menu.scene.json", and cutting
    // the extension leaves "Menu". A file named only with the extension gives an empty result,
    // which `LoadScene` refuses.
    return std::string(file.substr(0, file.size() - eng::SceneLoader::Extension.size()));
}

void SceneComponent::LoadScene(std::string sceneAssetName, int priority, UserData userData) {
    Request request;
    request.assetName = std::move(sceneAssetName);
    request.priority = priority;
    request.userData = std::move(userData);
    request.requestTime = eng::Time::UnscaledTime();
    request.requestUpdate = m_updateCount;
    std::string error;
    if (!eng::AssetName::Validate(request.assetName, error) || GetSceneName(request.assetName).empty()) {
        // Supplies a reason when `Validate` gave none, as for a well-formed name without the scene
        // extension.
        if (error.empty()) error = Log::Format("'{0}' is not a scene asset (*{1})", request.assetName, eng::SceneLoader::Extension);
        Log::Error("Scene asset name '{0}' is invalid: {1}", request.assetName, error);
        // The refused request never enters `m_requests`, so it does not make the scene count as
        // loading.
        return Fail(request, error);
    }
    if (SceneIsLoaded(request.assetName)) {
        Log::Error("Scene asset '{0}' is already loaded.", request.assetName);
        return Fail(request, Log::Format("Scene asset '{0}' is already loaded.", request.assetName));
    }
    if (SceneIsLoading(request.assetName)) {
        Log::Error("Scene asset '{0}' is being loaded.", request.assetName);
        return Fail(request, Log::Format("Scene asset '{0}' is being loaded.", request.assetName));
    }
    m_requests.push_back(std::move(request));
}

// Only reports the failure; removing the request is up to the caller, which `Advance` does by
// returning true.
void SceneComponent::Fail(const Request& request, const std::string& message) {
    EventComponent::FireIfPresent(this, LoadSceneFailureEventArgs::Create(request.assetName, message, request.userData));
}

void SceneComponent::OnFrameworkUpdate(float /*elapseSeconds*/, float /*realElapseSeconds*/) {
    // Counted before the stamps are compared: a request stamped 5 is due when the count reaches 6,
    // and one stamped 6 during this update is due at 7.
    ++m_updateCount;
    if (m_requests.empty()) return;
    // The stable sort keeps request order among equal priorities.
    std::stable_sort(m_requests.begin(), m_requests.end(), [](const Request& a, const Request& b) { return a.priority > b.priority; });
    // Scene hooks (Awake of the new objects) may ask for more loads: those wait.
    std::vector<Request> running;
    // Due requests are moved out before any is advanced, because a hook that calls `LoadScene`
    // appends to `m_requests` and would invalidate iterators and references into it.
    for (auto it = m_requests.begin(); it != m_requests.end();) {
        if (it->requestUpdate < m_updateCount) {
            running.push_back(std::move(*it));
            it = m_requests.erase(it);
        } else {
            ++it;
        }
    }
    std::vector<Request> unfinished;
    for (Request& request : running)
        if (!Advance(request)) unfinished.push_back(std::move(request));
    // Put back at the front, ahead of requests that hooks added meanwhile, so the next stable sort
    // keeps them before newer ones of equal priority.
    m_requests.insert(m_requests.begin(), std::make_move_iterator(unfinished.begin()), std::make_move_iterator(unfinished.end()));
}

// Fails only when the cache is missing or the scene document can not be loaded. A template that
// fails does not stop the stage and still counts towards progress.
bool SceneComponent::ReadDependencies(Request& request, std::string& error) {
    eng::AssetCache* cache = Cache();
    if (!cache) {
        error = "the resource component or its asset cache is missing";
        return false;
    }
    // Parsed once and kept by the cache: the build in the next update uses the same document.
    eng::LoadReport report;
    report.SetLogging(false);
    const auto* document = cache->LoadPinnedCurrent<eng::SceneDocument>(request.assetName, report);
    if (!document) {
        error = report.ToString();
        while (!error.empty() && error.back() == '\n') error.pop_back();
        return false;
    }
    const std::vector<std::string>& templates = document->Templates();
    const int total = static_cast<int>(templates.size());
    // A scene without templates would otherwise report no progress before it is built.
    if (total == 0) EventComponent::FireIfPresent(this, LoadSceneUpdateEventArgs::Create(request.assetName, 0.f, request.userData));
    for (int i = 0; i < total; ++i) {
        // Pinned by the cache, as the scene's own references are; a template that fails here
        // is reported again (and skipped) when the scene is built.
        std::string ignored;
        cache->ResolveAsset(templates[i], typeid(eng::Template), ignored);
        EventComponent::FireIfPresent(this, LoadSceneDependencyAssetEventArgs::Create(request.assetName, templates[i], i + 1, total, request.userData));
        // Dividing by `total + 1` keeps the last step below 1: three templates give 0.25, 0.5 and
        // 0.75, and 1 is left for the finished scene.
        EventComponent::FireIfPresent(this, LoadSceneUpdateEventArgs::Create(request.assetName, static_cast<float>(i + 1) / static_cast<float>(total + 1),
                                                    request.userData));
    }
    return true;
}

// Returns false only after a successful first stage, which sends the request back to the queue.
// Every failure and the finished build return true, so a failed load is not retried.
bool SceneComponent::Advance(Request& request) {
    std::string error;
    if (!request.dependenciesDone) {
        if (!ReadDependencies(request, error)) {
            Fail(request, Log::Format("Can not load scene '{0}': {1}", request.assetName, error));
            return true;
        }
        request.dependenciesDone = true;
        request.requestUpdate = m_updateCount;  // the scene itself is built in the next update
        return false;
    }
    eng::AssetCache* cache = Cache();
    if (!cache) {
        Fail(request, Log::Format("Can not load scene '{0}': the resource component or its asset cache is missing", request.assetName));
        return true;
    }
    eng::LoadReport report;
    // Hooks of the new objects may call `LoadScene` during this call. `request` stays valid
    // because it lives in the update's local vector, not in `m_requests`.
    eng::Scene* scene = eng::SceneLoader(GetWorld(), *cache).Load(request.assetName, &report, true);
    if (!scene) {
        std::string reason = report.ToString();
        while (!reason.empty() && reason.back() == '\n') reason.pop_back();
        Fail(request, Log::Format("Can not load scene '{0}': {1}", request.assetName, reason));
        return true;
    }
    // Drops entries whose scene the world no longer holds, so that the list does not collect dead
    // ones.
    std::erase_if(m_loaded, [&](const Loaded& l) { return !IsLive(l.scene); });
    m_loaded.push_back({request.assetName, scene});
    // Refreshed before the events are fired, so a handler that asks for the main camera gets a
    // lookup that included the new scene.
    RefreshMainCamera();
    EventComponent::FireIfPresent(this, LoadSceneUpdateEventArgs::Create(request.assetName, 1.f, request.userData));
    // The duration runs from the `LoadScene` call in unscaled time, so it covers the queue wait
    // and both stages.
    EventComponent::FireIfPresent(this, LoadSceneSuccessEventArgs::Create(request.assetName, eng::Time::UnscaledTime() - request.requestTime, request.userData));
    return true;
}

bool SceneComponent::UnloadScene(std::string_view sceneAssetName, UserData /*userData*/) {
    if (SceneIsLoading(sceneAssetName)) {
        Log::Error("Scene asset '{0}' is being loaded.", sceneAssetName);
        return false;
    }
    eng::Scene* scene = GetLoadedScene(sceneAssetName);
    if (!scene) {
        Log::Error("Scene asset '{0}' is not loaded.", sceneAssetName);
        return false;
    }
    // The entry goes before the scene does, so code that runs during the unload already finds the
    // scene not loaded, and no pointer to it is left here.
    std::erase_if(m_loaded, [&](const Loaded& l) { return l.scene == scene; });
    GetWorld().UnloadScene(*scene);
    // Must follow the unload, or the lookup could pick a camera of the scene being removed.
    RefreshMainCamera();
    return true;
}

bool SceneComponent::IsLive(const eng::Scene* scene) const {
    // Compared by address only: a scene unloaded behind our back must not be touched.
    const auto& scenes = GetWorld().Scenes();
    return std::any_of(scenes.begin(), scenes.end(), [&](const auto& s) { return s.get() == scene; });
}

std::vector<std::string> SceneComponent::GetLoadedSceneAssetNames() const {
    std::vector<std::string> names;
    for (const Loaded& l : m_loaded)
        if (IsLive(l.scene)) names.push_back(l.assetName);
    return names;
}

// Covers requests in either stage. The order is that of the queue, which the update sorts by
// priority, so it can differ from request order.
std::vector<std::string> SceneComponent::GetLoadingSceneAssetNames() const {
    std::vector<std::string> names;
    for (const Request& r : m_requests) names.push_back(r.assetName);
    return names;
}

bool SceneComponent::SceneIsLoaded(std::string_view sceneAssetName) const { return GetLoadedScene(sceneAssetName) != nullptr; }

bool SceneComponent::SceneIsLoading(std::string_view sceneAssetName) const {
    return std::any_of(m_requests.begin(), m_requests.end(), [&](const Request& r) { return r.assetName == sceneAssetName; });
}

// An entry whose scene was unloaded directly through the world is passed over, so that asset
// counts as not loaded and can be loaded again.
eng::Scene* SceneComponent::GetLoadedScene(std::string_view sceneAssetName) const {
    for (const Loaded& l : m_loaded)
        if (l.assetName == sceneAssetName && IsLive(l.scene)) return l.scene;
    return nullptr;
}

eng::Camera* SceneComponent::MainCamera() const { return m_mainCamera.Get(); }

// The result is remembered, so a camera created or tagged later is not noticed until the next
// load, unload or explicit call.
void SceneComponent::RefreshMainCamera() { m_mainCamera = eng::Camera::MainOf(GetWorld()); }

// Waiting loads are dropped without a failure event. Scenes already loaded are not unloaded here;
// they stay with the world.
void SceneComponent::OnDestroy() { m_requests.clear(); }

void RegisterSceneComponents(eng::ComponentRegistry& registry) { registry.Register<SceneComponent>("SceneComponent"); }

}  // namespace fw
