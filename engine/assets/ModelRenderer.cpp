/*
 * Mirrors a model's node tree as game objects below this component's own object. Build finds or
 * makes the root, then BindNode walks the nodes and BindPart attaches meshes and materials.
 * Existing children are reused by position, so building again refreshes them instead of adding
 * copies. The two Bind methods use the model unchecked and rely on Build's null test.
 */
#include "engine/assets/ModelRenderer.h"

#include <fmt/format.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/MeshFilter.h"
#include "engine/core/MeshRenderer.h"

namespace eng {

namespace {

// Deeper than any sensible model; stops a hand-made scene file from recursing without end.
constexpr int kMaxDepth = 64;

// The child at `index`, made (named, on the parent's layer) when missing.
GameObject& ChildAt(GameObject& parent, int index, const std::string& name) {
    // Matching is by index alone: an existing child is returned even if its name differs.
    if (index < parent.ChildCount()) return *parent.GetChildObject(index);
    GameObject* child = GameObject::Create(name, &parent.GetTransform());
    child->SetLayer(parent.GetLayer());
    return *child;
}

}  // namespace

void ModelRenderer::Reflect(Reflector& r) {
    r.Field("model", &ModelRenderer::model)
        .Field("castShadows", &ModelRenderer::castShadows)
        .Field("receiveShadows", &ModelRenderer::receiveShadows)
        .Field("built", &ModelRenderer::m_built);
}

void ModelRenderer::Build() {
    const Model* m = model.Get();
    if (!m) return;
    GameObject* root = m_built.Get();
    if (!root) {
        root = GameObject::Create(m->GetName(), &GetTransform());
        root->SetLayer(GetGameObject().GetLayer());
        m_built = root;
    }
    for (std::size_t i = 0; i < m->roots.size(); ++i) {
        const int node = m->roots[i];
        GameObject& child = ChildAt(*root, static_cast<int>(i), m->nodes[static_cast<std::size_t>(node)].name);
        BindNode(child, node, 0);
    }
}

void ModelRenderer::BindNode(GameObject& object, int index, int depth) const {
    const Model& m = *model.Get();
    const Model::Node& node = m.nodes[static_cast<std::size_t>(index)];
    // Depths 0 to 64 are bound; an object made at depth 65 stays empty.
    if (depth > kMaxDepth) return;
    // Must be tested before any part is bound, because BindPart adds a MeshFilter. An object with
    // children or a filter keeps its transform, so changes to it survive a rebuild.
    const bool fresh = object.ChildCount() == 0 && !object.GetComponent<MeshFilter>();
    if (fresh) {
        Transform& t = object.GetTransform();
        t.SetLocalPosition(node.position);
        t.SetLocalRotation(node.rotation);
        t.SetLocalScale(node.scale);
    }
    // Part objects come before child nodes: with two parts, the first child node gets index 2;
    // with one part, bound to the object itself, it gets 0.
    int next = 0;
    if (node.parts.size() == 1) {
        BindPart(object, node.parts[0]);
    } else {
        for (std::size_t p = 0; p < node.parts.size(); ++p)
            BindPart(ChildAt(object, next++, fmt::format("{}#{}", node.name, p)), node.parts[p]);
    }
    for (int child : node.children)
        BindNode(ChildAt(object, next++, m.nodes[static_cast<std::size_t>(child)].name), child, depth + 1);
}

void ModelRenderer::BindPart(GameObject& object, const Model::Part& part) const {
    const Model& m = *model.Get();
    auto* filter = object.GetOrAddComponent<MeshFilter>();
    // The mesh index must be valid, whereas a material index of -1 gives null.
    filter->SetMesh(m.meshes[static_cast<std::size_t>(part.mesh)].get());
    auto* renderer = object.GetOrAddComponent<MeshRenderer>();
    renderer->SetSharedMaterial(m.MaterialOf(part));
    renderer->castShadows = castShadows;
    renderer->receiveShadows = receiveShadows;
}

}  // namespace eng
