#pragma once
#include <cstddef>
#include <memory>

#include "engine/core/Bounds.h"
#include "engine/core/Component.h"
#include "engine/core/Vector3.h"

class btCollisionObject;
class btCollisionShape;

namespace eng {

class PhysicsWorld;
class Reflector;
class RigidBody;

/// Base of the collision shape components. A collider takes part in physics while it is live
/// (enabled on an active object) in a world that has a PhysicsWorld. It is moved by the first
/// rigid body on its object or an ancestor (its attached body); without one it is static
/// geometry. A trigger reports overlaps (OnTriggerEnter/Exit) instead of pushing back.
///
/// Every setter may be called at any time: the shape is rebuilt before the next step or query.
/// Disabling, deactivating or destroying a collider forgets its contacts without exit events.
class Collider : public Component {
public:
    ~Collider() override;

    bool IsEnabled() const { return IsEnabledSelf(); }
    void SetEnabled(bool enabled) { SetEnabledInternal(enabled); }

    bool IsTrigger() const { return m_isTrigger; }
    /// Switching forgets the collider's current contacts silently; overlaps are found again,
    /// as the new kind, at the next step.
    void SetTrigger(bool trigger);

    /// Offset of the shape in the object's local space (scaled with the object), in metres.
    Vector3 GetCenter() const { return m_center; }
    void SetCenter(Vector3 center);

    /// The live rigid body on this object or the nearest ancestor that has one; null when
    /// the collider is static.
    RigidBody* AttachedRigidBody() const;

    /// World-space box around the shape as last built for physics (a query or step builds
    /// what changed), at the collider's current pose; an empty box at the object's position
    /// while it has no shape.
    Bounds GetBounds() const;

    static void Reflect(Reflector& r);

protected:
    Collider();

    /// Call after any change of the shape's parameters.
    void ShapeChanged();
    /// Leaves physics now; subclasses whose shape points into their own data call it first
    /// thing in their destructor.
    void LeavePhysics();
    /// A new Bullet shape for the given (absolute) lossy scale, centre not applied; null when
    /// the parameters make no shape (the collider then takes no part, after an error).
    virtual std::unique_ptr<btCollisionShape> CreateShape(Vector3 scale) = 0;

    void OnComponentEnable() override;
    void OnComponentDisable() override;

private:
    friend class PhysicsWorld;

    Vector3 m_center;
    bool m_isTrigger = false;

    // Bookkeeping of the PhysicsWorld this collider is registered with.
    PhysicsWorld* m_physics = nullptr;
    std::unique_ptr<btCollisionShape> m_shape;
    std::unique_ptr<btCollisionObject> m_object;  // static geometry and triggers only
    // Kept across rebuilds and while disabled, so a pooled object shown again allocates
    // neither: the last object's memory, and whether the shape no longer fits the parameters.
    std::unique_ptr<btCollisionObject> m_spareObject;
    // While disabled the spare object stays parked in this world's Bullet (see PhysicsWorld).
    PhysicsWorld* m_parkedIn = nullptr;
    std::size_t m_parkedIndex = 0;
    bool m_shapeStale = true;
    RigidBody* m_body = nullptr;                  // body it belongs to once built
    Vector3 m_builtScale;
    int m_builtLayer = 0;
    std::size_t m_registryIndex = 0;
    bool m_dirty = false;
};

}  // namespace eng
