#pragma once
// Models: a node hierarchy of meshes and materials loaded from a glTF 2.0 file.
//
// The model owns every mesh, material and texture it was built from; scene objects made from
// it (see ModelRenderer) hold them through `Ref`s, which read empty once the model is unloaded.
// Everything here is CPU data, so a headless run loads and uses models like a windowed one.
// Coordinates are the engine's (left-handed, +x right): the reader mirrors glTF's x axis.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Material.h"
#include "engine/core/Mesh.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Texture2D.h"
#include "engine/core/Vector3.h"

namespace eng {

class Model final : public Asset {
public:
    /// One drawn piece of a node: a mesh with its material (-1: the renderer's default).
    struct Part {
        int mesh = 0;
        int material = -1;
    };
    struct Node {
        std::string name;
        Vector3 position;
        Quaternion rotation;
        Vector3 scale{1, 1, 1};
        std::vector<Part> parts;
        std::vector<int> children;  ///< node indices, in file order
    };

    explicit Model(std::string name = "Model") : Asset(std::move(name)) {}

    /// Every node reachable from `roots` appears exactly once: the hierarchy is a forest.
    std::vector<Node> nodes;
    std::vector<int> roots;
    std::vector<std::unique_ptr<Mesh>> meshes;
    std::vector<std::unique_ptr<Material>> materials;
    std::vector<std::unique_ptr<Texture2D>> textures;

    /// The first node with that name, or -1.
    int FindNode(std::string_view name) const;
    /// The first mesh with that name, or null.
    Mesh* FindMesh(std::string_view name) const;
    Material* MaterialOf(const Part& part) const {
        return part.material >= 0 && part.material < static_cast<int>(materials.size()) ? materials[part.material].get()
                                                                                          : nullptr;
    }
};

}  // namespace eng
