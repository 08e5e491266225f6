#include "engine/physics/RigidBody.h"

#include <algorithm>
#include <new>

#include <btBulletDynamicsCommon.h>

#include "engine/core/GameObject.h"
#include "engine/core/Reflector.h"
#include "engine/core/World.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

using bullet::FromBt;
using bullet::ToBt;

RigidBody::RigidBody() = default;

RigidBody::~RigidBody() {
    if (m_physics) m_physics->Unregister(*this);
    if (m_parkedIn) m_parkedIn->Evict(*this);
}

void RigidBody::OnComponentEnable() {
    PhysicsWorld* physics = GetWorld().GetSystem<PhysicsWorld>();
    if (m_parkedIn && m_parkedIn != physics) m_parkedIn->Evict(*this);
    if (!physics) return;
    if (!m_compound) m_compound = std::make_unique<btCompoundShape>(false);
    btRigidBody::btRigidBodyConstructionInfo info(m_isKinematic ? 0.f : m_mass, nullptr, m_compound.get());
    if (m_parkedIn) {
        // Parked in this world's Bullet since it was disabled: it keeps its broadphase entry,
        // and the build that follows sets everything else; only motion is left to clear.
        m_body = std::move(m_spareBody);
        m_body->clearForces();
        m_body->setPushVelocity(btVector3(0, 0, 0));
        m_body->setTurnVelocity(btVector3(0, 0, 0));
    } else if (m_spareBody) {
        // Enabled again (pooled objects are, all the time): a new Bullet body in the old one's
        // memory, so it starts from a clean state without heap work.
        m_body = std::move(m_spareBody);
        m_body->~btRigidBody();
        ::new (static_cast<void*>(m_body.get())) btRigidBody(info);
    } else {
        m_body = std::make_unique<btRigidBody>(info);
    }
    m_body->setLinearVelocity(ToBt(m_velocity));
    m_body->setAngularVelocity(ToBt(m_angularVelocity));
    physics->Register(*this);
}

void RigidBody::OnComponentDisable() {
    if (!m_physics) return;
    // A body switched off comes back at rest, as a pooled object shown again expects: the fall
    // or push it had when it went would carry on from wherever it reappears.
    m_velocity = {};
    m_angularVelocity = {};
    m_physics->Unregister(*this);     // parks the Bullet body
    m_spareBody = std::move(m_body);  // the compound stays too; the next build empties it
}

void RigidBody::PropertiesChanged() {
    if (m_physics) m_physics->MarkDirty(*this);
}

Vector3 RigidBody::GetVelocity() const { return m_body ? FromBt(m_body->getLinearVelocity()) : m_velocity; }

void RigidBody::SetVelocity(Vector3 velocity) {
    m_velocity = velocity;
    if (!m_body) return;
    m_body->setLinearVelocity(ToBt(velocity));
    m_body->activate(true);
}

Vector3 RigidBody::GetAngularVelocity() const {
    return m_body ? FromBt(m_body->getAngularVelocity()) : m_angularVelocity;
}

void RigidBody::SetAngularVelocity(Vector3 velocity) {
    if (m_freezeRotation) velocity = Vector3{};
    m_angularVelocity = velocity;
    if (!m_body) return;
    m_body->setAngularVelocity(ToBt(velocity));
    m_body->activate(true);
}

void RigidBody::SetMass(float mass) {
    mass = std::max(mass, 1e-7f);
    if (m_mass == mass) return;
    m_mass = mass;
    PropertiesChanged();
}

void RigidBody::SetDrag(float drag) { m_drag = std::max(drag, 0.f); }
void RigidBody::SetAngularDrag(float drag) { m_angularDrag = std::max(drag, 0.f); }

void RigidBody::SetUseGravity(bool use) {
    if (m_useGravity == use) return;
    m_useGravity = use;
    if (m_physics) m_physics->ApplyGravity(*this);
}

void RigidBody::SetKinematic(bool kinematic) {
    if (m_isKinematic == kinematic) return;
    m_isKinematic = kinematic;
    PropertiesChanged();
}

void RigidBody::SetFreezeRotation(bool freeze) {
    m_freezeRotation = freeze;
    if (freeze) m_angularVelocity = Vector3{};
    if (!m_body) return;
    m_body->setAngularFactor(freeze ? 0.f : 1.f);
    if (freeze) m_body->setAngularVelocity(btVector3(0, 0, 0));
}

void RigidBody::PrepareForPush() {
    // Impulses read the mass and inertia at once: bring a changed body up to date first.
    if (m_physics && m_dirty) m_physics->Flush();
}

void RigidBody::AddForce(Vector3 force, ForceMode mode) {
    if (!m_body || m_isKinematic) return;
    PrepareForPush();
    switch (mode) {
        case ForceMode::Force: m_body->applyCentralForce(ToBt(force)); break;
        case ForceMode::Acceleration: m_body->applyCentralForce(ToBt(force * m_mass)); break;
        case ForceMode::Impulse: m_body->applyCentralImpulse(ToBt(force)); break;
        case ForceMode::VelocityChange:
            m_body->setLinearVelocity(m_body->getLinearVelocity() + ToBt(force) * m_body->getLinearFactor());
            break;
    }
    m_body->activate(true);
}

void RigidBody::AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode) {
    if (!m_body || m_isKinematic) return;
    PrepareForPush();
    // The transform is what scripts see, also before a teleport reaches the simulation.
    const btVector3 arm = ToBt(position - GetTransform().GetPosition());
    switch (mode) {
        case ForceMode::Force: m_body->applyForce(ToBt(force), arm); break;
        case ForceMode::Acceleration: m_body->applyForce(ToBt(force * m_mass), arm); break;
        case ForceMode::Impulse: m_body->applyImpulse(ToBt(force), arm); break;
        case ForceMode::VelocityChange: m_body->applyImpulse(ToBt(force * m_mass), arm); break;
    }
    m_body->activate(true);
}

void RigidBody::AddExplosionForce(float force, Vector3 position, float radius, float upwardsModifier, ForceMode mode) {
    const Vector3 centre = GetTransform().GetPosition();
    const float distance = Vector3::Distance(centre, position);
    if (radius > 0.f && distance > radius) return;
    const float falloff = radius > 0.f ? 1.f - distance / radius : 1.f;
    Vector3 direction = (centre - (position - Vector3::Up() * upwardsModifier)).Normalized();
    if (direction == Vector3{}) direction = Vector3::Up();
    AddForce(direction * (force * falloff), mode);
}

void RigidBody::WakeUp() {
    if (m_body) m_body->activate(true);
}

bool RigidBody::IsSleeping() const { return m_body && m_body->getActivationState() == ISLAND_SLEEPING; }

void RigidBody::Reflect(Reflector& r) {
    r.Property("mass", &RigidBody::GetMass, &RigidBody::SetMass)
        .Property("drag", &RigidBody::GetDrag, &RigidBody::SetDrag)
        .Property("angularDrag", &RigidBody::GetAngularDrag, &RigidBody::SetAngularDrag)
        .Property("useGravity", &RigidBody::GetUseGravity, &RigidBody::SetUseGravity)
        .Property("isKinematic", &RigidBody::IsKinematic, &RigidBody::SetKinematic)
        .Property("freezeRotation", &RigidBody::GetFreezeRotation, &RigidBody::SetFreezeRotation);
}

}  // namespace eng
