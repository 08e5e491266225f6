#pragma once

namespace eng {

class AssetCache;
class ComponentRegistry;

/// Teaches the engine glTF models: the Model asset kind (*.gltf, *.glb, read by GltfReader
/// through the cache's source) and the ModelRenderer component that shows one.
void RegisterModelAssets(ComponentRegistry& registry, AssetCache& cache);

}  // namespace eng
