#pragma once
// A breakable prop: it takes damage and, at zero health, shatters into debris pieces of its
// own model that fly apart and fall on physics bodies.
//
// How this works: damage lowers `health`; the blow that takes it to 0 or below breaks the
// prop once. Breaking takes the model of `model` (or of the first ModelRenderer in the prop's
// tree), asks the world's FractureCache for its chunks, and builds the debris group at the
// model's pose: an instance of `debris` (a template whose root may carry the behaviour that
// retires the pieces) or a bare object, with one child per chunk drawing the chunk's mesh,
// boxed by a collider and moved by a rigid body whose mass is the chunk's share of `mass`.
// Each piece starts with the prop's velocity plus `burst` outward from the prop's centre,
// tumbling away from it.
// Then `onDestroyed` fires, the prop's colliders and model are switched off at once (so no
// piece is pushed out of it) and the prop object is destroyed at the end of the frame.
//
// A prop without a model breaks into no pieces (an empty debris group) but still goes. The
// chunks are cut when the prop starts, so breaking mid-fight only builds the debris. Main
// thread only.

#include <cstdint>

#include "engine/assets/Model.h"
#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace eng {
class ComponentRegistry;
class GameObject;
class ModelRenderer;
class Reflector;
}  // namespace eng

namespace pkg {

class Destructible : public eng::Behaviour {
public:
    static void Reflect(eng::Reflector& r);

    /// Health left; damage that takes it to 0 or below breaks the prop.
    float health = 100.f;
    /// Chunks the model breaks into. [Limit: 1 to 64]
    int pieces = 8;
    /// Picks the cells; props sharing a model, count and seed share one fracture.
    int fractureSeed = 1;
    /// [Units: kg] of all pieces together.
    float mass = 8.f;
    /// [Units: m/s] outward speed the pieces start with.
    float burst = 2.5f;
    /// Template of the debris group's root; empty: a bare object on layer "Ignore Raycast".
    eng::Ref<eng::Template> debris;
    /// The model that breaks; empty: the first ModelRenderer's in the prop's tree.
    eng::Ref<eng::Model> model;
    /// Fires once, when the prop breaks, after its debris is out.
    eng::Event<> onDestroyed;

    /// Lowers the health by `damage` (non-finite or negative: ignored); breaks the prop when it
    /// reaches 0. Nothing once broken.
    void ApplyDamage(float damage);
    bool IsBroken() const { return m_broken; }
    /// Makes the broken form of its model ahead (shared with every prop of that model), so the
    /// blow that breaks it only builds the debris. Start does it.
    void PrepareFracture();
    void Start() override;
    /// The debris group made when it broke, while it exists.
    eng::GameObject* Debris() const { return m_debris.Get(); }

private:
    void Break();
    /// The model that breaks and the renderer showing it (either may be null).
    const eng::Model* Shown(eng::ModelRenderer*& renderer) const;

    bool m_broken = false;
    eng::Ref<eng::GameObject> m_debris;
};

void RegisterDestructionComponents(eng::ComponentRegistry& registry);

}  // namespace pkg
