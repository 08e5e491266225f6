#pragma once
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/core/Routine.h"
#include "game/runtime/BaseAssetAsyncLoader.h"
#include "game/runtime/MonoSingleton.h"

namespace eng {
class Asset;
}

namespace Korvane {

/// The replaceable asset-loading interface of the runtime library. Paths are relative to
/// `AssetsFolderName`. This base loads nothing (every load yields no asset); the game swaps in
/// `ResourceHelperAdaptor` at start-up. Loads run as routines on this component and complete
/// in a later frame.
class ResourceHelper : public MonoSingleton<ResourceHelper> {
public:
    static constexpr const char* AssetsFolderName = "Assets/GameMain/Sources/";

    using AssetCallback = std::function<void(eng::Asset* asset)>;
    using ProgressCallback = std::function<void(float progress)>;

    /// True while loads are in progress that a scene change must wait for.
    virtual bool IsProsessRunning() const { return false; }
    /// Loads `path` as `type` and calls `callback` (if any) with the asset or null, in a later
    /// frame.
    virtual void LoadAsync(std::string path, const std::type_info& type, AssetCallback callback);
    /// The load as a routine to wait on: one frame, then the loader, reporting its progress
    /// (0..1) each frame when `progress_callback` is given; then `asset_callback(asset or null)`.
    virtual eng::Routine CoLoadAsync(std::string path, const std::type_info& type, ProgressCallback progress_callback,
                                     AssetCallback asset_callback);
    /// Releases what the helper holds; nothing in this base.
    virtual void Cleanup() {}

protected:
    /// Starts loading `assetPath`; the base returns a loader that is done without an asset.
    virtual std::shared_ptr<BaseAssetAsyncLoader> LoadAssetAsync(const std::string& assetPath,
                                                                 const std::type_info& type);

private:
    static eng::Routine CoLoad(ResourceHelper* helper, std::string path, const std::type_info* type,
                               ProgressCallback progress_callback, AssetCallback asset_callback);
};

}  // namespace Korvane
