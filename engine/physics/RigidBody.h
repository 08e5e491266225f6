#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Vector3.h"
#include "engine/physics/ForceMode.h"

class btCompoundShape;
class btRigidBody;

namespace eng {

class Collider;
class PhysicsWorld;
class Reflector;

/// Makes its object (and the colliders on it and its descendants) move under physics. The
/// body's shape is the union of those colliders that are not triggers; its centre of mass
/// is the object's origin. A kinematic body is moved by its transform only and pushes dynamic
/// bodies aside; a dynamic body is moved by the simulation, which writes its pose back to the
/// transform after every fixed step (moving the transform teleports it).
///
/// Drag is ours: each step ends with v ← (v + Δv of forces and gravity) / (1 + drag·dt), the
/// same for spin with angularDrag; 999 holds a body all but still.
/// Without a PhysicsWorld the values are kept but nothing moves.
class RigidBody : public Component {
public:
    RigidBody();
    ~RigidBody() override;

    /// m/s, world space.
    Vector3 GetVelocity() const;
    /// Replaces the whole velocity (vertical part included) and wakes the body.
    void SetVelocity(Vector3 velocity);
    /// rad/s, world space.
    Vector3 GetAngularVelocity() const;
    void SetAngularVelocity(Vector3 velocity);
    float GetSpeed() const { return GetVelocity().Magnitude(); }

    /// kg. [Limit: >= 1e-7; smaller values are clamped]
    float GetMass() const { return m_mass; }
    void SetMass(float mass);
    /// 1/s, >= 0.
    float GetDrag() const { return m_drag; }
    void SetDrag(float drag);
    float GetAngularDrag() const { return m_angularDrag; }
    void SetAngularDrag(float drag);
    bool GetUseGravity() const { return m_useGravity; }
    void SetUseGravity(bool use);
    bool IsKinematic() const { return m_isKinematic; }
    void SetKinematic(bool kinematic);
    /// Stops the simulation from turning the body; turning it on also zeroes its spin.
    bool GetFreezeRotation() const { return m_freezeRotation; }
    void SetFreezeRotation(bool freeze);

    /// Pushes the centre of mass. Ignored by kinematic bodies and outside physics.
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    /// Pushes at a world point, which also spins the body.
    void AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode = ForceMode::Force);
    /// A push away from `position` (metres, world) of `force` scaled down linearly to 0 at
    /// `radius` from the body's centre; nothing beyond it (a radius of 0 or less reaches
    /// everywhere at full force). `upwardsModifier` lowers the apparent centre for the
    /// direction, which lifts the body.
    void AddExplosionForce(float force, Vector3 position, float radius, float upwardsModifier = 0.f,
                           ForceMode mode = ForceMode::Force);

    /// Wakes the body if the simulation put it to sleep.
    void WakeUp();
    bool IsSleeping() const;

    static void Reflect(Reflector& r);

protected:
    void OnComponentEnable() override;
    void OnComponentDisable() override;

private:
    friend class PhysicsWorld;
    friend class JointSet;
    void PropertiesChanged();
    void PrepareForPush();

    float m_mass = 1.f;
    float m_drag = 0.f;
    float m_angularDrag = 0.05f;
    bool m_useGravity = true;
    bool m_isKinematic = false;
    bool m_freezeRotation = false;
    // Kept while there is no Bullet body.
    Vector3 m_velocity;
    Vector3 m_angularVelocity;

    // Bookkeeping of the PhysicsWorld this body is registered with.
    PhysicsWorld* m_physics = nullptr;
    std::unique_ptr<btCompoundShape> m_compound;
    std::unique_ptr<btRigidBody> m_body;
    std::unique_ptr<btRigidBody> m_spareBody;  // kept while disabled, reused when enabled again
    PhysicsWorld* m_parkedIn = nullptr;        // the world whose Bullet keeps the spare body parked
    std::size_t m_parkedIndex = 0;
    std::vector<Collider*> m_solid;     // child i of the shape
    std::vector<Collider*> m_triggers;  // triggers that follow the body
    Vector3 m_preStepVelocity;          // velocity the last step started with
    int m_builtLayer = 0;
    std::size_t m_registryIndex = 0;
    bool m_dirty = false;
    bool m_inBullet = false;
    bool m_addedStatic = false;  // Bullet sorts bodies by this when they are added
    bool m_movedByStep = false;
};

}  // namespace eng
