/*
 * Takes a prop from damage to debris. Start has the model cut ahead through the shared
 * FractureCache; ApplyDamage lowers the health and hands the fatal blow to Break, which asks for
 * the same cut, builds one physics body per piece, fires the event and retires the prop. Break has
 * to ask with the same model, piece count and seed as PrepareFracture, or the cut made ahead does
 * not serve it.
 */
#include "packages/destruction/Destructible.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/assets/ModelRenderer.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/MeshFilter.h"
#include "engine/core/MeshRenderer.h"
#include "engine/core/Reflector.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "packages/destruction/FractureCache.h"

namespace pkg {

void Destructible::Reflect(eng::Reflector& r) {
    r.Field("health", &Destructible::health)
        .Field("pieces", &Destructible::pieces)
        .Field("fractureSeed", &Destructible::fractureSeed)
        .Field("mass", &Destructible::mass)
        .Field("burst", &Destructible::burst)
        .Field("debris", &Destructible::debris)
        .Field("model", &Destructible::model)
        .EventField("onDestroyed", &Destructible::onDestroyed);
}

void Destructible::ApplyDamage(float damage) {
    // The m_broken test lets Break run only once from here, even when a listener of onDestroyed
    // deals damage back to this prop.
    if (m_broken || !std::isfinite(damage) || damage < 0.f) return;
    health -= damage;
    if (health <= 0.f) Break();
}

// The renderer is looked up even when `model` is set, because Break takes its pose from it and
// hides it.
const eng::Model* Destructible::Shown(eng::ModelRenderer*& renderer) const {
    renderer = GetGameObject().GetComponentInChildren<eng::ModelRenderer>();
    const eng::Model* shown = model.Get();
    return !shown && renderer ? renderer->model.Get() : shown;
}

void Destructible::PrepareFracture() {
    eng::ModelRenderer* renderer = nullptr;
    if (const eng::Model* shown = m_broken ? nullptr : Shown(renderer))
        FractureCache::Current().Get(*shown, pieces, static_cast<std::uint32_t>(fractureSeed));
}

void Destructible::Start() { PrepareFracture(); }

void Destructible::Break() {
    m_broken = true;
    eng::GameObject& prop = GetGameObject();
    eng::ModelRenderer* renderer = nullptr;
    const eng::Model* shown = Shown(renderer);
    const eng::Transform& pose = renderer ? renderer->GetTransform() : GetTransform();

    eng::GameObject* group = debris.Get() ? debris.Get()->Instantiate() : nullptr;
    if (!group) {
        group = eng::GameObject::Create("Debris");
        group->SetLayer(eng::Layers::Index("Ignore Raycast"));
    }
    group->SetName(prop.GetName() + " Debris");
    eng::Transform& groupTransform = group->GetTransform();
    groupTransform.SetPositionAndRotation(pose.GetPosition(), pose.GetRotation());
    // Piece meshes are in model space, so the group carries the model's full world scale and each
    // piece keeps local scale 1.
    groupTransform.SetLocalScale(pose.GetLossyScale());
    m_debris = group;

    if (shown) {
        const FractureCache::Pieces& broken =
            FractureCache::Current().Get(*shown, pieces, static_cast<std::uint32_t>(fractureSeed));
        // Only a rigid body on the prop's own object counts; without one the pieces start with the
        // burst alone.
        const eng::RigidBody* body = prop.GetComponent<eng::RigidBody>();
        const eng::Vector3 carried = body ? body->GetVelocity() : eng::Vector3{};
        // Volume-weighted mean of the piece centroids: volumes 1 and 3 at x = 0 and x = 4 give x =
        // 3. Without a positive total volume it stays at the model's origin.
        eng::Vector3 middle;
        for (const FractureCache::Piece& piece : broken.pieces)
            middle += piece.centroid * (broken.volume > 0.f ? piece.volume / broken.volume : 0.f);
        const eng::Vector3 centre = pose.TransformPoint(middle);
        int index = 0;
        for (const FractureCache::Piece& piece : broken.pieces) {
            eng::GameObject* chunk = eng::GameObject::Create("Piece " + std::to_string(index++), &groupTransform);
            chunk->SetLayer(group->GetLayer());
            chunk->GetTransform().SetLocalPosition(piece.centroid);
            chunk->GetTransform().SetLocalRotation(eng::Quaternion::Identity());
            chunk->GetTransform().SetLocalScale({1, 1, 1});
            chunk->AddComponent<eng::MeshFilter>()->SetMesh(piece.mesh.get());
            chunk->AddComponent<eng::MeshRenderer>()->SetSharedMaterial(broken.material.Get());
            auto* box = chunk->AddComponent<eng::BoxCollider>();
            box->SetCenter(piece.mesh->bounds.center);
            // A flat chunk would give a box with no thickness, so each side is at least 0.02 in
            // local units.
            box->SetSize(eng::Vector3::Max(piece.mesh->bounds.Size(), eng::Vector3{0.02f, 0.02f, 0.02f}));
            auto* pieceBody = chunk->AddComponent<eng::RigidBody>();
            // With mass 8, a piece holding 3 of 4 volume units weighs 6.
            pieceBody->SetMass(broken.volume > 0.f ? mass * piece.volume / broken.volume : mass);
            // This direction also sets the spin: with burst 2.5 a piece thrown sideways turns at
            // 3.75 about a horizontal axis, one thrown straight up not at all.
            const eng::Vector3 out = (chunk->GetTransform().GetPosition() - centre).Normalized();
            pieceBody->SetVelocity(carried + out * burst);
            // Tumbling away from the centre, as if each piece were torn off at its base.
            pieceBody->SetAngularVelocity(eng::Vector3::Cross(eng::Vector3::Up(), out) * (burst * 1.5f));
        }
    }
    // Listeners run while the prop still exists, and Debris() already returns the finished group.
    onDestroyed.Invoke();

    // Gone from physics and sight now; the object itself goes at the end of the frame.
    std::vector<eng::Collider*> colliders;
    prop.GetComponentsInChildren(colliders);
    for (eng::Collider* collider : colliders) collider->SetEnabled(false);
    if (renderer && renderer->GetBuilt()) renderer->GetBuilt()->SetActive(false);
    eng::Object::Destroy(&prop);
}

void RegisterDestructionComponents(eng::ComponentRegistry& registry) {
    registry.Register<Destructible>("Destructible");
}

}  // namespace pkg
