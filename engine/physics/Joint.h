#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

class btRigidBody;
class btTypedConstraint;

namespace eng {

class JointSet;
class PhysicsWorld;
class Reflector;
class RigidBody;

/// Ties the rigid body on its object to `connectedBody` (or, without one, to the point in the
/// world where its anchor is when the constraint is built), on a Bullet constraint. The anchor and
/// axis are in this object's local space and are taken where both bodies stand when the
/// constraint is built: when the joint becomes live and whenever either body is rebuilt (made
/// kinematic or dynamic, given colliders). While either body is out of the simulation
/// (disabled, inactive) the joint holds nothing; once the connected body is destroyed the
/// joint stays inert — it never falls back to holding on to the world. Neither does a joint
/// whose bodies are both kinematic (a ragdoll at rest) cost the solver anything: its
/// constraint is made when one of them turns dynamic. Changing `connectedBody`, `anchor` or
/// `axis` later takes effect at the next rebuild (disable and enable the joint to force one).
class Joint : public Component {
public:
    ~Joint() override;

    Ref<RigidBody> connectedBody;
    Vector3 anchor;                ///< [Units: m, local] the pivot
    Vector3 axis{1.f, 0.f, 0.f};   ///< local: a character joint's twist axis, a hinge's turning axis
    bool enableCollision = false;  ///< whether the two joined bodies collide with each other

    /// Whether the constraint is in the simulation now.
    bool IsHolding() const { return m_constraint != nullptr; }

    static void Reflect(Reflector& r);

protected:
    Joint();
    void OnComponentEnable() override;
    void OnComponentDisable() override;
    /// Limits changed: rebuild before the next step.
    void LimitsChanged();

    /// The constraint between `a` and `b` (null: the world) with the pivot and axis given in
    /// each body's local frame.
    virtual std::unique_ptr<btTypedConstraint> Create(btRigidBody& a, btRigidBody* b, const Vector3& pivotA,
                                                      const Vector3& axisA, const Vector3& pivotB,
                                                      const Vector3& axisB) const = 0;

private:
    friend class JointSet;
    PhysicsWorld* m_physics = nullptr;
    std::unique_ptr<btTypedConstraint> m_constraint;
    Ref<RigidBody> m_body;  // this object's body when the joint was last looked at
    bool m_pending = false;
};

/// A ball joint whose swing is limited to a cone about `axis` and whose twist about it to
/// ±`twistLimit` (btConeTwistConstraint): shoulders, hips, necks of ragdolls.
class CharacterJoint final : public Joint {
public:
    float GetSwingLimit() const { return m_swingLimit; }
    /// [Units: degrees] [Limit: 0..180]
    void SetSwingLimit(float degrees);
    float GetTwistLimit() const { return m_twistLimit; }
    void SetTwistLimit(float degrees);

    static void Reflect(Reflector& r);

protected:
    std::unique_ptr<btTypedConstraint> Create(btRigidBody& a, btRigidBody* b, const Vector3& pivotA,
                                              const Vector3& axisA, const Vector3& pivotB,
                                              const Vector3& axisB) const override;

private:
    float m_swingLimit = 45.f;
    float m_twistLimit = 20.f;
};

/// A hinge turning about `axis` between `lowLimit` and `highLimit` (btHingeConstraint): knees
/// and elbows. Equal limits of 0 leave it free.
class HingeJoint final : public Joint {
public:
    float GetLowLimit() const { return m_lowLimit; }
    /// [Units: degrees] [Limit: -180..180]
    void SetLowLimit(float degrees);
    float GetHighLimit() const { return m_highLimit; }
    void SetHighLimit(float degrees);

    static void Reflect(Reflector& r);

protected:
    std::unique_ptr<btTypedConstraint> Create(btRigidBody& a, btRigidBody* b, const Vector3& pivotA,
                                              const Vector3& axisA, const Vector3& pivotB,
                                              const Vector3& axisB) const override;

private:
    float m_lowLimit = 0.f;
    float m_highLimit = 0.f;
};

}  // namespace eng
