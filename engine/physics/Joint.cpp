/*
 * Registers joints with the JointSet of their world and makes their Bullet constraints on request.
 * Enabling a joint only queues it: JointSet later works out the pivot and axis in each body's
 * frame and calls Create. A limit setter takes the same path through LimitsChanged, which drops
 * the live constraint and queues the joint again. m_physics is set only while the joint is
 * registered, so it guards the calls into the set.
 */
#include "engine/physics/Joint.h"

#include <algorithm>

#include <BulletDynamics/ConstraintSolver/btConeTwistConstraint.h>
#include <BulletDynamics/ConstraintSolver/btHingeConstraint.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "engine/core/ComponentRegistry.h"  // Reflector::Base
#include "engine/core/Mathf.h"
#include "engine/core/Reflector.h"
#include "engine/core/World.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/JointSet.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

namespace eng {

using bullet::ToBt;

namespace {

// A frame at `pivot` whose x axis is `axis` (the cone-twist constraint's twist axis).
btTransform FrameAlongX(const Vector3& pivot, const Vector3& axis) {
    btTransform frame;
    frame.setIdentity();
    frame.setOrigin(ToBt(pivot));
    frame.setRotation(shortestArcQuat(btVector3(1, 0, 0), ToBt(axis).normalized()));
    return frame;
}

float Radians(float degrees) {
    return degrees * math::Deg2Rad;
}

}  // namespace

Joint::Joint() = default;

Joint::~Joint() {
    // Has to happen before m_constraint is destroyed, because the Bullet world keeps a raw pointer
    // to it. A set that was destroyed first has already nulled m_physics.
    if (m_physics) m_physics->Joints().Remove(*this);
}

void Joint::Reflect(Reflector& r) {
    r.Field("connectedBody", &Joint::connectedBody)
        .Field("anchor", &Joint::anchor)
        .Field("axis", &Joint::axis)
        .Field("enableCollision", &Joint::enableCollision);
}

void Joint::OnComponentEnable() {
    PhysicsWorld* physics = GetWorld().GetSystem<PhysicsWorld>();
    if (!physics) return;
    m_physics = physics;
    physics->Joints().Add(*this);
}

void Joint::OnComponentDisable() {
    if (!m_physics) return;
    m_physics->Joints().Remove(*this);
    m_physics = nullptr;
}

void Joint::LimitsChanged() {
    // The rebuild takes the anchor and axis from where the bodies stand then, so setting a limit,
    // even to the same value, also resets the joint's rest pose.
    if (m_physics) m_physics->Joints().MarkPending(*this);
}

void CharacterJoint::Reflect(Reflector& r) {
    r.Base<Joint>()
        .Property("swingLimit", &CharacterJoint::GetSwingLimit, &CharacterJoint::SetSwingLimit)
        .Property("twistLimit", &CharacterJoint::GetTwistLimit, &CharacterJoint::SetTwistLimit);
}

void CharacterJoint::SetSwingLimit(float degrees) {
    m_swingLimit = std::clamp(degrees, 0.f, 180.f);
    LimitsChanged();
}

void CharacterJoint::SetTwistLimit(float degrees) {
    m_twistLimit = std::clamp(degrees, 0.f, 180.f);
    LimitsChanged();
}

std::unique_ptr<btTypedConstraint> CharacterJoint::Create(btRigidBody& a, btRigidBody* b,
                                                          const Vector3& pivotA, const Vector3& axisA,
                                                          const Vector3& pivotB, const Vector3& axisB) const {
    const btTransform frameA = FrameAlongX(pivotA, axisA);
    auto joint = b ? std::make_unique<btConeTwistConstraint>(a, *b, frameA, FrameAlongX(pivotB, axisB))
                   : std::make_unique<btConeTwistConstraint>(a, frameA);
    // Both swing spans get the same angle, which makes the cone round. Bullet wants radians: the
    // default 45 and 20 degrees become about 0.785 and 0.349.
    joint->setLimit(Radians(m_swingLimit), Radians(m_swingLimit), Radians(m_twistLimit));
    return joint;
}

void HingeJoint::Reflect(Reflector& r) {
    r.Base<Joint>()
        .Property("lowLimit", &HingeJoint::GetLowLimit, &HingeJoint::SetLowLimit)
        .Property("highLimit", &HingeJoint::GetHighLimit, &HingeJoint::SetHighLimit);
}

void HingeJoint::SetLowLimit(float degrees) {
    m_lowLimit = std::clamp(degrees, -180.f, 180.f);
    LimitsChanged();
}

void HingeJoint::SetHighLimit(float degrees) {
    m_highLimit = std::clamp(degrees, -180.f, 180.f);
    LimitsChanged();
}

std::unique_ptr<btTypedConstraint> HingeJoint::Create(btRigidBody& a, btRigidBody* b, const Vector3& pivotA,
                                                      const Vector3& axisA, const Vector3& pivotB,
                                                      const Vector3& axisB) const {
    auto joint = b ? std::make_unique<btHingeConstraint>(a, *b, ToBt(pivotA), ToBt(pivotB),
                                                         ToBt(axisA).normalized(), ToBt(axisB).normalized())
                   : std::make_unique<btHingeConstraint>(a, ToBt(pivotA), ToBt(axisA).normalized());
    // Low and high are clamped separately, never against each other, so any low at or above high
    // leaves the hinge free. Setting 10 and then 90 from the defaults passes through low 10, high
    // 0, which is such a state.
    if (m_lowLimit < m_highLimit) joint->setLimit(Radians(m_lowLimit), Radians(m_highLimit));
    return joint;
}

}  // namespace eng
