/*
 * Connects models to the component registry and the asset cache. The loader captures nothing and
 * takes the cache as an argument, so it holds no reference to this call's parameters.
 */
#include "engine/assets/ModelAssets.h"

#include "engine/assets/AssetCache.h"
#include "engine/assets/GltfReader.h"
#include "engine/assets/ModelRenderer.h"
#include "engine/core/ComponentRegistry.h"

namespace eng {

void RegisterModelAssets(ComponentRegistry& registry, AssetCache& cache) {
    registry.Register<ModelRenderer>("ModelRenderer");
    cache.RegisterLoader<Model>(
        [](const std::string& name, std::string_view bytes, AssetCache& assets, LoadReport& report) -> std::unique_ptr<Asset> {
            return GltfReader::Read(name, bytes, assets.Source(), report);
        });
}

}  // namespace eng
