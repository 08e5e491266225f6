#pragma once
#include "engine/assets/Model.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {

class GameObject;
class Reflector;

/// Shows a model: when it wakes, it builds the model's node hierarchy as one child object (named
/// after the model) whose descendants carry a MeshFilter and MeshRenderer per drawn part. The
/// children are ordinary scene objects, so game code finds nodes by name ("Body/Turret"),
/// moves them and switches their renderers. A node with several parts holds one child per part
/// ("Body#0", "Body#1") before its own children.
///
/// `built` records the child it made; a clone (template instance) or a reloaded scene already
/// holds that child, and waking then only re-binds its meshes and materials to the model.
class ModelRenderer final : public Component {
public:
    Ref<Model> model;
    bool castShadows = true;
    bool receiveShadows = true;

    /// The child holding the model's objects, or null before waking or without a model.
    GameObject* GetBuilt() const { return m_built.Get(); }
    /// Builds (or re-binds) now; done on Awake. Does nothing without a model.
    void Build();

    static void Reflect(Reflector& r);

protected:
    void OnComponentAwake() override { Build(); }

private:
    void BindNode(GameObject& object, int node, int depth) const;
    void BindPart(GameObject& object, const Model::Part& part) const;

    Ref<GameObject> m_built;
};

}  // namespace eng
