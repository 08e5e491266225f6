/*
 * Ties a collider's life to its PhysicsWorld. Enabling registers it and disabling unregisters it,
 * while parameter changes only set flags and leave the rebuild to the world. Shape and spare
 * object outlive a disable, so teardown has to clear both the registration and the parked object.
 */
#include "engine/physics/Collider.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>

#include "engine/core/GameObject.h"
#include "engine/core/Reflector.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

namespace eng {

Collider::Collider() = default;

Collider::~Collider() {
    // Unregistering can leave the object parked, so m_parkedIn is tested only afterwards.
    if (m_physics) m_physics->Unregister(*this);
    if (m_parkedIn) m_parkedIn->Evict(*this);
}

void Collider::SetTrigger(bool trigger) {
    if (m_isTrigger == trigger) return;
    m_isTrigger = trigger;
    if (m_physics) m_physics->TriggerChanged(*this);
}

void Collider::SetCenter(Vector3 center) {
    if (m_center == center) return;
    m_center = center;
    ShapeChanged();
}

RigidBody* Collider::AttachedRigidBody() const {
    // A body that isn't live doesn't end the search; the walk goes on to the parent.
    for (const GameObject* go = &GetGameObject(); go; go = go->GetParentObject())
        if (RigidBody* b = go->GetComponent<RigidBody>(); b && b->IsLive()) return b;
    return nullptr;
}

Bounds Collider::GetBounds() const {
    const Transform& t = GetTransform();
    if (!m_shape) return {t.GetPosition(), Vector3{}};
    const Quaternion rotation = t.GetRotation();
    // The centre is scaled before it is rotated: centre (1, 0, 0) at scale 2 lies 2 m along the
    // object's rotated X axis.
    const Vector3 position = t.GetPosition() + rotation * Vector3::Scale(m_center, t.GetLossyScale());
    btVector3 lo, hi;
    m_shape->getAabb(bullet::ToBt(position, rotation), lo, hi);
    return Bounds::FromMinMax(bullet::FromBt(lo), bullet::FromBt(hi));
}

void Collider::ShapeChanged() {
    // Set even while unregistered, so a change made when disabled isn't lost.
    m_shapeStale = true;
    if (m_physics) m_physics->MarkDirty(*this);
}

void Collider::LeavePhysics() {
    if (m_physics) m_physics->Unregister(*this);
    if (m_parkedIn) m_parkedIn->Evict(*this);
    // Freed only after the world has let go of the collider, since Bullet objects refer to their
    // shape by raw pointer.
    m_shape.reset();
    m_spareObject.reset();
}

void Collider::OnComponentEnable() {
    PhysicsWorld* physics = GetWorld().GetSystem<PhysicsWorld>();
    // An object parked in another world must leave it before this one registers the collider.
    if (m_parkedIn && m_parkedIn != physics) m_parkedIn->Evict(*this);
    if (physics) physics->Register(*this);
}

void Collider::OnComponentDisable() {
    // The shape stays, and the object stays parked in Bullet, for the next enable.
    if (m_physics) m_physics->Unregister(*this);
}

void Collider::Reflect(Reflector& r) { r.Property("isTrigger", &Collider::IsTrigger, &Collider::SetTrigger); }

}  // namespace eng
