#pragma once
#include "engine/core/Asset.h"
#include "engine/core/Ref.h"
#include "game/runtime/ResourceAsyncOperation.h"

namespace Korvane {

/// A resource operation that yields one asset (or none).
class BaseAssetAsyncLoader : public ResourceAsyncOperation {
public:
    /// The loaded asset; empty until done, after a failure, or once the cache unloaded it.
    eng::Ref<eng::Asset> asset;

    void Dispose() override { asset.Reset(); }
};

}  // namespace Korvane
