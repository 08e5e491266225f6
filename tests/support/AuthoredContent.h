#pragma once
// The authored content as the built game reads it, for tests that load its templates without
// booting: every game component registered (GameComponents.h), the source tree's content folder
// over the build's generated models, and a cache with the render, model, animator and clip
// loaders; the "Entity" table read from it. The test makes its own world.

#include <string>
#include <vector>

#include "engine/assets/AssetCache.h"
#include "engine/assets/OverlayAssetSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/LoadReport.h"

namespace testsupport {

class AuthoredContent {
public:
    AuthoredContent();

    struct EntityRow {
        int typeId;
        std::string asset;
    };
    /// The "Entity" table's rows, each with the template it names; none (and a test failure)
    /// when the table cannot be read.
    std::vector<EntityRow> EntityRows();
    /// An instance of the entity template `asset` (under Sources/Entities) in the current world,
    /// or none with the reason in `report`.
    eng::GameObject* InstantiateEntity(const std::string& asset, eng::LoadReport& report);

    eng::OverlayAssetSource content;
    eng::AssetCache cache{content};
};

}  // namespace testsupport
