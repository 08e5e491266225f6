#pragma once
// The resource manager: asynchronous asset loads by name, backed by the engine's AssetCache.
//
// How this works: `LoadAsset` only records the request. The component's framework update
// (FrameworkUpdateOrder::Loads, before entities and the event drain) completes every request
// made before that update began, highest priority first and in request order among equals:
// the name is checked against the asset-name rules (so nothing outside the content root is
// ever opened), the asset is loaded through the cache, and the caller's update (progress 1)
// and success callbacks run, or its failure callback with a status and a message. A request
// made from a callback waits for the next update, so a completion never arrives inside the
// call that asked for it. `InitResources` completes the same way.
//
// Each successful load takes one cache reference for the caller; `UnloadAsset` gives it back
// and `UnloadUnusedAssets` destroys assets nobody holds.
//
// The application wires the cache before the first frame:
//   auto* resource = go->AddComponent<fw::ResourceComponent>();
//   resource->SetAssetCache(&engine.Assets());
// (and leaves `resourceMode` at Package). The cache is not owned and must outlive the
// component, or be unset first.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "framework/base/FrameworkComponent.h"
#include "framework/resource/CheckResourcesResult.h"
#include "framework/resource/LoadAssetCallbacks.h"
#include "framework/resource/ResourceMode.h"

namespace eng {
class AssetCache;
class ComponentRegistry;
class Reflector;
}  // namespace eng

namespace fw {

class ResourceComponent final : public FrameworkComponent {
public:
    ResourceComponent();
    ~ResourceComponent() override;

    /// Scene configuration: the mode (Package in this build).
    ResourceMode resourceMode = ResourceMode::Package;

    static void Reflect(eng::Reflector& r);

    int UpdateOrder() const override { return FrameworkUpdateOrder::Loads; }
    void OnFrameworkUpdate(float elapseSeconds, float realElapseSeconds) override;

    /// The cache loads go through (not owned); null leaves every load failing with NotReady.
    void SetAssetCache(eng::AssetCache* cache) { m_cache = cache; }
    eng::AssetCache* GetAssetCache() const { return m_cache; }

    ResourceMode Mode() const { return resourceMode; }
    /// The asset variant ("zh-cn", ...); recorded only: this build's content has one variant.
    void SetCurrentVariant(std::string variant) { m_variant = std::move(variant); }
    const std::string& CurrentVariant() const { return m_variant; }

    /// Package mode: prepares the package and calls `done` in a later framework update.
    /// Other modes log an error and never call it.
    void InitResources(std::function<void()> done);
    bool ResourcesInitialized() const { return m_initialized; }

    /// Loads `assetName` as `type` (eng::Asset picks by name: templates or text) in a later
    /// framework update and reports through `callbacks` with `userData`. `priority`: higher
    /// first within one update.
    void LoadAsset(std::string assetName, const std::type_info& type, int priority, LoadAssetCallbacks callbacks,
                   UserData userData = {});
    template <class T>
    void LoadAsset(std::string assetName, int priority, LoadAssetCallbacks callbacks, UserData userData = {}) {
        LoadAsset(std::move(assetName), typeid(T), priority, std::move(callbacks), std::move(userData));
    }
    /// Gives back the reference one successful load took; null is ignored.
    void UnloadAsset(eng::Asset* asset);
    /// UnloadAsset on the registered resource manager; null assets and a missing manager do nothing.
    static void ReleaseIfPresent(eng::Asset* asset);
    /// Destroys assets nobody holds; returns how many.
    std::size_t UnloadUnusedAssets();
    /// True when the name is valid and the file exists under the content root.
    bool HasAsset(std::string_view assetName) const;
    /// Requests not yet completed.
    std::size_t LoadingAssetCount() const { return m_pending.size(); }

    // The updatable-resources flow. The package is complete, so nothing ever needs updating.
    /// Always Updated.
    CheckVersionListResult CheckVersionList(int latestInternalResourceVersion) const;
    /// Calls `done(true)` in a later framework update; there is no list to download.
    void UpdateVersionList(std::function<void(bool success)> done);
    /// Calls `done` with all counts 0 in a later framework update.
    void CheckResources(std::function<void(const CheckResourcesResult&)> done);
    /// Calls `done(true)` in a later framework update; nothing is downloaded.
    void UpdateResources(std::function<void(bool success)> done);

    void OnDestroy() override;

private:
    struct Request {
        std::string assetName;
        const std::type_info* type;
        int priority;
        LoadAssetCallbacks callbacks;
        UserData userData;
        float requestTime;
        uint64_t sequence;
    };

    void Complete(Request& request);

    eng::AssetCache* m_cache = nullptr;
    std::string m_variant;
    bool m_initialized = false;
    uint64_t m_nextSequence = 1;
    std::vector<Request> m_pending;
    std::vector<Request> m_running;
    std::vector<std::function<void()>> m_deferred;  // init and update-flow answers
    std::vector<std::function<void()>> m_runningDeferred;
};

/// Registers this library's components for scenes ("ResourceComponent").
void RegisterResourceComponents(eng::ComponentRegistry& registry);

}  // namespace fw
