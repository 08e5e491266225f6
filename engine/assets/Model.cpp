/*
 * Name lookups scan from the front and compare exactly, so each costs time in proportion to the
 * list's length.
 */
#include "engine/assets/Model.h"

namespace eng {

int Model::FindNode(std::string_view name) const {
    for (std::size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i].name == name) return static_cast<int>(i);
    return -1;
}

Mesh* Model::FindMesh(std::string_view name) const {
    for (const auto& mesh : meshes)
        if (mesh->GetName() == name) return mesh.get();
    return nullptr;
}

}  // namespace eng
