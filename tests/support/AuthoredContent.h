#pragma once
// The authored content as the built game reads it, for tests that load its templates without
// booting: every game component registered (GameComponents.h), the source tree's content folder
// over the build's generated models, and a cache with the render, model, animator and clip
// loaders. The test makes its own world.

#include "engine/assets/AssetCache.h"
#include "engine/assets/OverlayAssetSource.h"

namespace testsupport {

class AuthoredContent {
public:
    AuthoredContent();

    eng::OverlayAssetSource content;
    eng::AssetCache cache{content};
};

}  // namespace testsupport
