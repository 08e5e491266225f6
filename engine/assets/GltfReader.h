#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/Model.h"

namespace eng {

class IAssetSource;
class LoadReport;

/// Builds a Model from a glTF 2.0 file: text (.gltf, buffers embedded as data URIs or in side
/// files) or binary (.glb, told apart by its magic). Side buffers and images are asset names
/// relative to the model's folder, read through `source`, so a file can never reach outside the
/// content root. Triangle primitives only; positions are required, normals, the first UV set
/// and the first colour set are optional. Materials take the base colour factor and texture,
/// the emissive factor, roughness (as smoothness), alpha mode BLEND (transparent) and
/// KHR_materials_unlit. Colours are turned from glTF's linear values to the engine's sRGB ones.
class GltfReader {
public:
    /// The model, or null after reporting "file: where: why" to `report`.
    static std::unique_ptr<Model> Read(const std::string& name, std::string_view bytes, const IAssetSource& source,
                                       LoadReport& report);
};

}  // namespace eng
