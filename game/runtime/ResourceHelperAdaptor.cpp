/*
 * Loads assets through the framework's resource component, using pooled loader objects that a
 * routine can wait on. LoadAssetAsync takes an idle loader or makes one, stamps it with a new
 * request number and starts the load; the callbacks then fill in the loader until it reports done.
 * Dispose clears the loader and returns it to the pool, so nobody may use it after that call.
 */
#include "game/runtime/ResourceHelperAdaptor.h"

#include "framework/base/Registry.h"
#include "framework/log/Log.h"
#include "framework/resource/ResourceComponent.h"

namespace Korvane {

namespace {
// Numbers start at 1, which leaves 0 to mark an idle loader.
uint64_t NextRequest() {
    static uint64_t next = 1;
    return next++;
}

void ReportFailure(const std::string& assetName, std::string_view status, const std::string& message) {
    fw::Log::Error("Load UI form failure, asset name '{0}', status '{1}', error message '{2}'.", assetName, status,
                   message);
}
}  // namespace

std::deque<std::shared_ptr<ResourceHelperAdaptor::AssetAsyncLoader>>& ResourceHelperAdaptor::pool() {
    static std::deque<std::shared_ptr<AssetAsyncLoader>> idle;
    return idle;
}

// Setting the request to 0 makes a late answer miss an idle loader, as no load has that number.
void ResourceHelperAdaptor::AssetAsyncLoader::Dispose() {
    isOver = false;
    _process = 0.f;
    asset.Reset();
    m_request = 0;
    pool().push_back(shared_from_this());
}

std::shared_ptr<BaseAssetAsyncLoader> ResourceHelperAdaptor::LoadAssetAsync(const std::string& assetPath,
                                                                            const std::type_info& type) {
    std::shared_ptr<AssetAsyncLoader> loader;
    if (pool().empty()) {
        loader = std::make_shared<AssetAsyncLoader>();
    } else {
        loader = std::move(pool().front());
        pool().pop_front();
    }
    const uint64_t request = NextRequest();
    // Stored before the load starts, so an answer given inside the LoadAsset call matches too.
    loader->m_request = request;
    const std::string assetName = std::string(AssetsFolderName) + assetPath;

    fw::ResourceComponent* resources = fw::Registry::Get<fw::ResourceComponent>();
    if (!resources) {
        ReportFailure(assetName, "NotReady", "there is no resource manager");
        // A loader that is done without an asset lets the waiter go on and receive null.
        loader->isOver = true;
        return loader;
    }
    fw::LoadAssetCallbacks callbacks;
    // Each callback shares ownership of the loader and compares numbers first. If a loader served
    // request 7 and was reused for request 8, an answer to 7 changes nothing.
    callbacks.success = [loader, request](const std::string&, eng::Asset* loaded, float, const fw::UserData&) {
        if (loader->m_request != request) return;
        loader->asset = loaded;
        loader->isOver = true;
    };
    callbacks.failure = [loader, request](const std::string& name, fw::LoadResourceStatus status,
                                          const std::string& message, const fw::UserData&) {
        if (loader->m_request != request) return;
        ReportFailure(name, fw::LoadResourceStatusName(status), message);
        loader->isOver = true;
    };
    callbacks.update = [loader, request](const std::string&, float progress, const fw::UserData&) {
        if (loader->m_request == request) loader->_process = progress;
    };
    resources->LoadAsset(assetName, type, LoadPriority, std::move(callbacks));
    return loader;
}

}  // namespace Korvane

