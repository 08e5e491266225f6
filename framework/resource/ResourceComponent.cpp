/*
 * Queues asset requests and deferred answers, then works through both once per framework update.
 * Public calls append to `m_pending` or `m_deferred`; the update swaps each into its running twin,
 * so callbacks can append while the twin is being iterated. `Complete` takes one request through
 * the cache and ends in either its failure or its success path. The cache pointer is borrowed and
 * may be null, which each user of it here checks.
 */
#include "framework/resource/ResourceComponent.h"

#include <algorithm>

#include "engine/assets/AssetCache.h"
#include "engine/assets/AssetName.h"
#include "engine/assets/IAssetSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/LoadReport.h"
#include "engine/core/Reflector.h"
#include "engine/core/World.h"
#include "framework/base/Registry.h"
#include "framework/log/Log.h"

namespace fw {

ResourceComponent::ResourceComponent() = default;

ResourceComponent::~ResourceComponent() = default;

void ResourceComponent::Reflect(eng::Reflector& r) {
    r.EnumField("resourceMode", &ResourceComponent::resourceMode,
                {{"Unspecified", ResourceMode::Unspecified},
                 {"Package", ResourceMode::Package},
                 {"Updatable", ResourceMode::Updatable},
                 {"UpdatableWhilePlaying", ResourceMode::UpdatableWhilePlaying}});
}

void ResourceComponent::InitResources(std::function<void()> done) {
    if (resourceMode != ResourceMode::Package) {
        Log::Error("Can not init resources in resource mode '{0}'; only the package mode has resources to init.",
                   ResourceModeName(resourceMode));
        return;
    }
    // The flag is set before `done` runs, so the callback already sees `ResourcesInitialized()` as
    // true.
    m_deferred.push_back([this, done = std::move(done)] {
        m_initialized = true;
        if (done) done();
    });
}

void ResourceComponent::LoadAsset(std::string assetName, const std::type_info& type, int priority,
                                  LoadAssetCallbacks callbacks, UserData userData) {
    // The values follow the field order of `Request`. The time is taken here so that the reported
    // duration includes the wait in the queue.
    m_pending.push_back(
        {std::move(assetName), &type, priority, std::move(callbacks), std::move(userData), eng::Time::UnscaledTime(), m_nextSequence++});
}

void ResourceComponent::OnFrameworkUpdate(float /*elapseSeconds*/, float /*realElapseSeconds*/) {
    // Only what was asked before this update; callbacks that ask again wait for the next one.
    m_runningDeferred.swap(m_deferred);
    // Answers run in the order they were asked for, whichever method queued them.
    for (auto& answer : m_runningDeferred) answer();
    m_runningDeferred.clear();

    // Swapped after the deferred answers have run, so a load requested from one of those, such as
    // the `InitResources` callback, still completes in this update. A load requested from a load
    // callback lands in the emptied `m_pending` and waits. Priorities 0, 5, 0, 5 are then run as
    // 5, 5, 0, 0; the strict comparison never swaps equals, which keeps request order.
    m_running.swap(m_pending);
    // Higher priority first, in request order within one priority. An insertion sort: a few
    // requests per update, and unlike stable_sort it needs no scratch buffer from the heap.
    for (std::size_t i = 1; i < m_running.size(); ++i)
        for (std::size_t j = i; j > 0 && m_running[j].priority > m_running[j - 1].priority; --j)
            std::swap(m_running[j], m_running[j - 1]);
    for (Request& request : m_running) Complete(request);
    m_running.clear();
}

void ResourceComponent::Complete(Request& request) {
    const std::string& name = request.assetName;
    // Shared exit for every failure: it logs once and then calls the failure callback if there is
    // one. The message is built first because both use it.
    auto fail = [&](LoadResourceStatus status, const std::string& reason) {
        const std::string message = Log::Format("Can not load asset '{0}': {1}", name, reason);
        Log::Warning("Load asset failure, asset name '{0}', status '{1}', error message '{2}'.", name,
                     LoadResourceStatusName(status), message);
        if (request.callbacks.failure) request.callbacks.failure(name, status, message, request.userData);
    };

    if (!m_cache) return fail(LoadResourceStatus::NotReady, "the resource manager has no asset cache");
    std::string error;
    // Checked here as well as in the cache: a refused name must never reach the source.
    if (!eng::AssetName::Validate(name, error)) return fail(LoadResourceStatus::NotExist, error);
    // A cached asset needs no look at the disk: a sound asks for its clip at every play.
    if (!m_cache->IsCached(name, *request.type) && !m_cache->Source().Exists(name))
        return fail(LoadResourceStatus::NotExist, "no such asset under the content root");

    eng::LoadReport report;
    // The report's text goes into the failure message below, so it is not logged separately.
    report.SetLogging(false);
    eng::Asset* asset = m_cache->LoadNow(name, *request.type, &report);
    if (!asset) {
        std::string reason = report.ToString();
        while (!reason.empty() && reason.back() == '\n') reason.pop_back();
        // Whatever made the cache return null is reported as AssetError, with the report's text as
        // the reason.
        return fail(LoadResourceStatus::AssetError, reason.empty() ? "the asset could not be read" : reason);
    }
    const float duration = eng::Time::UnscaledTime() - request.requestTime;
    // Progress is reported once, as 1, directly before success; there are no intermediate values
    // because the load is a single call.
    if (request.callbacks.update) request.callbacks.update(name, 1.f, request.userData);
    if (request.callbacks.success) {
        request.callbacks.success(name, asset, duration, request.userData);
    }
}

void ResourceComponent::UnloadAsset(eng::Asset* asset) {
    if (asset && m_cache) m_cache->Release(asset);
}

std::size_t ResourceComponent::UnloadUnusedAssets() { return m_cache ? m_cache->UnloadUnused() : 0; }

// The name is validated before the source is asked, so a refused name gives false without a file
// lookup. The reason is dropped.
bool ResourceComponent::HasAsset(std::string_view assetName) const {
    std::string error;
    return m_cache && eng::AssetName::Validate(assetName, error) && m_cache->Source().Exists(assetName);
}

CheckVersionListResult ResourceComponent::CheckVersionList(int /*latestInternalResourceVersion*/) const {
    return CheckVersionListResult::Updated;
}

void ResourceComponent::UpdateVersionList(std::function<void(bool success)> done) {
    // Unlike `InitResources`, this does not look at the resource mode, so `done` is answered in
    // any mode.
    m_deferred.push_back([done = std::move(done)] {
        if (done) done(true);
    });
}

void ResourceComponent::CheckResources(std::function<void(const CheckResourcesResult&)> done) {
    m_deferred.push_back([done = std::move(done)] {
        if (done) done(CheckResourcesResult{});
    });
}

void ResourceComponent::UpdateResources(std::function<void(bool success)> done) {
    m_deferred.push_back([done = std::move(done)] {
        if (done) done(true);
    });
}

// The two running lists are left alone: clearing them from inside a callback would invalidate the
// loop that is calling it.
void ResourceComponent::OnDestroy() {
    // Requests still waiting are dropped unanswered: their owners are going away with us.
    m_pending.clear();
    m_deferred.clear();
}

void RegisterResourceComponents(eng::ComponentRegistry& registry) {
    registry.Register<ResourceComponent>("ResourceComponent");
}

// The manager is looked up at the time of the call, so a holder needs no pointer to it and may
// release during shutdown.
void ResourceComponent::ReleaseIfPresent(eng::Asset* asset) {
    if (!asset) return;
    if (ResourceComponent* resource = Registry::Get<ResourceComponent>()) resource->UnloadAsset(asset);
}

}  // namespace fw
