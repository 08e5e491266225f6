#pragma once
// Writes a model as glTF 2.0 text with its buffer embedded: one node per named part group, one
// primitive per material in it, non-indexed flat-shaded triangles with normals and vertex
// colours (the material's base colour stays white). glTF is right-handed with +x to the left,
// so x is mirrored and the winding turned on the way out; the engine's reader undoes both.

#include <string>

#include "tools/modelgen/ModelList.h"

namespace korvane_modelgen {

class GltfWriter {
public:
    /// The file's bytes; the same model always gives the same bytes.
    static std::string Write(const ModelRecipe& model);
};

}  // namespace korvane_modelgen
