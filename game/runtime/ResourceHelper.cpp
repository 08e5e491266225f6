/*
 * Runs an asset load as a routine and passes the result to a callback. LoadAsync starts
 * CoLoadAsync on this component, and that forwards to the static CoLoad, which gets a loader from
 * LoadAssetAsync, waits for it, takes the asset and disposes the loader. A derived helper changes
 * where assets come from by overriding LoadAssetAsync alone.
 */
#include "game/runtime/ResourceHelper.h"

#include "engine/core/Wait.h"
#include "game/runtime/EditorAssetAsyncLoader.h"
#include "game/runtime/IEnumeratorExtension.h"

namespace Korvane {

void ResourceHelper::LoadAsync(std::string path, const std::type_info& type, AssetCallback callback) {
    StartRoutine(CoLoadAsync(std::move(path), type, nullptr, std::move(callback)));
}

eng::Routine ResourceHelper::CoLoadAsync(std::string path, const std::type_info& type,
                                         ProgressCallback progress_callback, AssetCallback asset_callback) {
    return CoLoad(this, std::move(path), &type, std::move(progress_callback), std::move(asset_callback));
}

// The path and callbacks are taken by value because the routine outlives the call that started it.
eng::Routine ResourceHelper::CoLoad(ResourceHelper* helper, std::string path, const std::type_info* type,
                                    ProgressCallback progress_callback, AssetCallback asset_callback) {
    co_await eng::Wait::Frame{};
    // The helper may have been replaced (or deleted) during that frame: ask the current one.
    ResourceHelper* current = Current() ? Current() : &Instance();
    (void)helper;
    std::shared_ptr<BaseAssetAsyncLoader> loader = current->LoadAssetAsync(path, *type);
    if (progress_callback) {
        co_await IEnumeratorExtension::SyncAction(*loader, [&] { progress_callback(loader->Progress()); });
    } else {
        co_await *loader;
    }
    // The asset is read before Dispose, since a pooled loader clears its asset there and may be
    // reused by the next load.
    eng::Asset* asset = loader->asset.Get();
    loader->Dispose();
    if (asset_callback) asset_callback(asset);
}

std::shared_ptr<BaseAssetAsyncLoader> ResourceHelper::LoadAssetAsync(const std::string& /*assetPath*/,
                                                                     const std::type_info& /*type*/) {
    return std::make_shared<EditorAssetAsyncLoader>();
}

}  // namespace Korvane
