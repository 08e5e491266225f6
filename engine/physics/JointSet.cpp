/*
 * Keeps Bullet constraints in step with the bodies they join. Joints are marked pending when
 * added, when a limit changes or when a body leaves, which removes their constraint at once; Build
 * later makes new ones for those whose bodies are ready. Each joint owns its constraint and the
 * Bullet world only points to it, so removal goes through Drop.
 */
#include "engine/physics/JointSet.h"

#include <algorithm>

#include <BulletDynamics/ConstraintSolver/btTypedConstraint.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>
#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Joint.h"
#include "engine/physics/RigidBody.h"

namespace eng {

using bullet::FromBt;
using bullet::ToBt;

JointSet::~JointSet() {
    for (Joint* j : m_joints) {
        Drop(*j);
        j->m_physics = nullptr;
    }
}

void JointSet::Add(Joint& joint) {
    m_joints.push_back(&joint);
    MarkPending(joint);
}

void JointSet::Remove(Joint& joint) {
    Drop(joint);
    joint.m_pending = false;
    m_joints.erase(std::remove(m_joints.begin(), m_joints.end(), &joint), m_joints.end());
}

void JointSet::MarkPending(Joint& joint) {
    Drop(joint);
    joint.m_pending = true;
    m_anyPending = true;
}

void JointSet::Drop(Joint& joint) {
    if (!joint.m_constraint) return;
    // Bullet must forget the pointer before the constraint is freed.
    m_dynamics.removeConstraint(joint.m_constraint.get());
    joint.m_constraint.reset();
}

void JointSet::BodyLeaving(const RigidBody& body) {
    const btRigidBody* leaving = body.m_body.get();
    for (Joint* j : m_joints) {
        // By the constraint's own bodies: a body being destroyed no longer answers to its Refs.
        const btTypedConstraint* c = j->m_constraint.get();
        const bool held = c && (&c->getRigidBodyA() == leaving || &c->getRigidBodyB() == leaving);
        // The two Refs catch joints without a constraint, such as one resting between kinematic
        // bodies.
        if (held || j->m_body.Get() == &body || j->connectedBody.Get() == &body) MarkPending(*j);
    }
}

std::size_t JointSet::HoldingCount() const {
    return static_cast<std::size_t>(std::count_if(m_joints.begin(), m_joints.end(),
                                                  [](const Joint* j) { return j->m_constraint != nullptr; }));
}

void JointSet::Build() {
    if (!m_anyPending) return;
    // Cleared before the loop, so that a joint still waiting can set it again for the next call.
    m_anyPending = false;
    for (Joint* j : m_joints) {
        if (!j->m_pending) continue;
        RigidBody* a = j->GetGameObject().GetComponent<RigidBody>();
        j->m_body = a;
        RigidBody* b = j->connectedBody.Get();
        // A handle that was set but resolves to nothing means a destroyed body; an empty handle
        // means the joint is tied to the world.
        const bool wantsBody = j->connectedBody.GetHandle() != HandleTable::Handle{};
        if (wantsBody && !b) {  // the connected body is gone: hold nothing from now on
            j->m_pending = false;
            continue;
        }
        if (a == b) {
            spdlog::error("Joint on '{}' connects its body to itself; it holds nothing", j->GetName());
            j->m_pending = false;
            continue;
        }
        const bool ready = a && a->m_inBullet && (!b || (b->m_inBullet && b->m_physics == a->m_physics));
        if (!ready) {
            m_anyPending = true;  // waits for its bodies
            continue;
        }
        j->m_pending = false;
        if (a->m_isKinematic && (!b || b->m_isKinematic)) continue;  // nothing can move: it rests
        const Transform& t = j->GetTransform();
        // The pivot and axis are fixed in world space once and then brought into each body's
        // frame, so both frames describe the same point. With body A unrotated at x = 2 and the
        // pivot at x = 5, pivotA is x = 3. The transpose of a rotation is its inverse, which is
        // all a direction needs.
        const btVector3 pivot = ToBt(t.TransformPoint(j->anchor));
        const btVector3 axis = ToBt(t.TransformDirection(j->axis)).normalized();
        const btTransform& poseA = a->m_body->getWorldTransform();
        const Vector3 pivotA = FromBt(poseA.inverse() * pivot),
                      axisA = FromBt(poseA.getBasis().transpose() * axis);
        Vector3 pivotB = FromBt(pivot), axisB = FromBt(axis);
        if (b) {
            const btTransform& poseB = b->m_body->getWorldTransform();
            pivotB = FromBt(poseB.inverse() * pivot);
            axisB = FromBt(poseB.getBasis().transpose() * axis);
        }
        j->m_constraint = j->Create(*a->m_body, b ? b->m_body.get() : nullptr, pivotA, axisA, pivotB, axisB);
        // Bullet's flag asks whether to disable collisions between the two bodies, hence the
        // negation.
        m_dynamics.addConstraint(j->m_constraint.get(), !j->enableCollision);
    }
}

}  // namespace eng
