#pragma once
#include <cstdint>
#include <deque>
#include <memory>

#include "game/runtime/BaseAssetAsyncLoader.h"
#include "game/runtime/ResourceHelper.h"

namespace Korvane {

/// The game's resource helper: loads through the framework's resource manager, under the
/// asset root "Assets/GameMain/Sources/", with priority 50.
///
/// A load that fails (a missing or unreadable asset, or no resource manager) is logged with
/// its asset name, status and message and ends as a load without an asset, so no waiter waits
/// for ever. Loaders are pooled: one is reused once its waiter has disposed it.
class ResourceHelperAdaptor : public ResourceHelper {
public:
    static constexpr int LoadPriority = 50;

    /// The framework-backed loader.
    class AssetAsyncLoader final : public BaseAssetAsyncLoader,
                                   public std::enable_shared_from_this<AssetAsyncLoader> {
    public:
        bool IsDone() const override { return isOver; }
        float Progress() const override { return isOver ? 1.f : _process; }
        /// Back to idle, into the pool.
        void Dispose() override;

        bool isOver = false;
        float _process = 0.f;

    private:
        friend class ResourceHelperAdaptor;
        uint64_t m_request = 0;  // names the load in flight; answers to older ones are ignored
    };

    /// Idle loaders, first in first out.
    static std::deque<std::shared_ptr<AssetAsyncLoader>>& pool();

protected:
    std::shared_ptr<BaseAssetAsyncLoader> LoadAssetAsync(const std::string& assetPath,
                                                         const std::type_info& type) override;
};

}  // namespace Korvane
