#pragma once
#include "game/runtime/BaseAssetAsyncLoader.h"

namespace Korvane {

/// A loader that is done from the start, holding the asset it was given (possibly none).
class EditorAssetAsyncLoader final : public BaseAssetAsyncLoader {
public:
    explicit EditorAssetAsyncLoader(eng::Asset* loaded = nullptr) { asset = loaded; }
    bool IsDone() const override { return true; }
    float Progress() const override { return 1.f; }
};

}  // namespace Korvane
