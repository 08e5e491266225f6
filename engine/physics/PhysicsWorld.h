#pragma once

// Physics of one World, on Bullet.
//
// How this works: colliders and rigid bodies register with their world's PhysicsWorld while
// they are live. Any change to them (shape, trigger flag, layer, body kind, which body a
// collider belongs to) only marks them dirty; their Bullet objects are rebuilt before the next
// step or query. A collider whose attached body is found (on its object or an ancestor) and
// that is not a trigger becomes a child of the body's shape. Every other collider (static
// geometry, triggers) is a Bullet collision object of its own; triggers do not respond to
// contacts, and those with a body follow it.
//
// Each fixed step: rebuild what is dirty; push transforms that scripts moved
// (Transform::hasChanged) into Bullet, clearing the flag; apply drag; step Bullet once by
// exactly the fixed step; write dynamic poses back; then hand the touching collider pairs to
// the ContactTracker, which sends enter/exit events. Bullet's solver is a ConstraintSolver,
// whose pools grow geometrically, so a steady step allocates nothing. The start of each frame
// syncs too, so queries see what moved since the last step. A broadphase filter keeps out
// pairs that can never matter: colliders of the same body, pairs with no body on either side,
// and pairs of solid colliders with no dynamic side. The simulation's filter uses the layer of the object
// holding the collider or, for a body's solid colliders, the body's object; queries use each
// collider's own layer. The broadphase finds pairs in one pass over its moving tree per step
// (Bullet's deferred collide), not by a search from each object that moved, whose cost would
// grow with the depth of the trees. A body without solid colliders only carries triggers: its
// broadphase entry never moves (see IsCarrier).
//
// A collider or body that stops being live leaves its Bullet object parked in Bullet: filtered
// out of the broadphase (group and mask 0), its pairs dropped, skipped by the narrowphase and
// by every query. Enabled again, the object is set up anew and rejoins where it is, so pooled
// objects that come and go neither allocate broadphase entries nor sweep the whole pair cache.
// Parked objects are only taken out of Bullet when their component goes away, moves to another
// world, or the world ends.
//
// Joints (Joint.h) hold pairs of bodies on Bullet constraints; their JointSet takes a
// constraint out before either body leaves Bullet and builds it again at the end of a flush.
//
// Add the system (world.AddSystem<PhysicsWorld>()) before physics components become live:
// they register when they do. A world without it has no physics and no errors.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Vector3.h"
#include "engine/core/WorldSystem.h"

class btBroadphaseInterface;
struct btBroadphaseProxy;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btCollisionObject;
class btCollisionWorld;
class btConstraintSolver;
class btDiscreteDynamicsWorld;

namespace eng {

class Collider;
class ContactTracker;
class JointSet;
class RigidBody;
class Transform;

/// The physics system of one World; see the top of this file.
class PhysicsWorld final : public WorldSystem {
public:
    static constexpr Vector3 kDefaultGravity{0.f, -9.81f, 0.f};

    explicit PhysicsWorld(Vector3 gravity = kDefaultGravity);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// Syncs moved transforms so queries during the frame see them.
    void BeginFrame(World& world) override;
    /// One step of exactly the world's fixed delta time, then the contact events.
    void FixedStep(World& world) override;

    /// m/s², applied to every body with useGravity; a change takes effect at the next step.
    Vector3 Gravity() const { return m_gravity; }
    void SetGravity(Vector3 gravity);
    /// Whether queries asked with QueryTriggers::Default see trigger colliders (on at first).
    bool QueriesHitTriggers() const { return m_queriesHitTriggers; }
    void SetQueriesHitTriggers(bool hit) { m_queriesHitTriggers = hit; }

    /// Layer collision matrix: ignored pairs of layers neither collide nor trigger. Symmetric.
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;
    /// Builds what is dirty and pushes moved transforms into Bullet now.
    void SyncTransforms();

    std::size_t ColliderCount() const { return m_colliders.size(); }
    std::size_t BodyCount() const { return m_bodies.size(); }
    /// Collider pairs touching after the last step.
    std::size_t ContactPairCount() const;
    /// The joints and their constraints (see Joint).
    JointSet& Joints() { return *m_joints; }

    // For the queries of this library.
    /// Builds what is dirty, so queries see every live collider.
    void PrepareQueries() { Flush(); }
    btCollisionWorld& CollisionWorld();
    /// The collider a Bullet object (and compound child index) stands for, or null.
    static Collider* ColliderOf(const btCollisionObject* object, int childIndex);
    /// Bit per layer of the colliders a Bullet object stands for, each collider's own layer as
    /// queries see it; trigger colliders count only when `triggers`; none for a parked object.
    static std::uint32_t QueryLayersOf(const btCollisionObject* object, bool triggers);
    /// Whether a Bullet object is parked (see the top of this file).
    static bool IsParked(const btCollisionObject* object);

private:
    friend class Collider;
    friend class RigidBody;
    struct PairFilter;
    class DynamicsWorld;
    class Dispatcher;
    struct PairScratch;

    void Register(Collider& c);
    void Unregister(Collider& c);
    void MarkDirty(Collider& c);
    void Register(RigidBody& b);
    void Unregister(RigidBody& b);
    void MarkDirty(RigidBody& b);
    void TriggerChanged(Collider& c);
    /// Takes a parked object out of Bullet for good.
    void Evict(Collider& c);
    void Evict(RigidBody& b);

    void Flush();
    void BuildCollider(Collider& c);
    void BuildBody(RigidBody& b);
    void DetachFromBody(Collider& c);
    void RemoveFromBullet(Collider& c);
    void RemoveFromBullet(RigidBody& b);
    void EmptyShape(RigidBody& b);
    void Park(btCollisionObject& object, std::size_t& index);
    /// Filters a parked object in again with `group` and `mask`.
    void Unpark(btCollisionObject& object, int group, int mask, bool shapeChanged);
    void Unlist(const btCollisionObject& object);
    static std::size_t& ParkedIndexOf(const btCollisionObject& object);
    /// Drops the pairs of `proxy` with every proxy whose bounds overlap its own.
    void DropPairs(btBroadphaseProxy& proxy);
    void ApplyGravity(RigidBody& b) const;
    void Sync();
    void ApplyDrag(float dt);
    void WriteBack();
    void GatherContacts();
    RigidBody* FindBody(const Collider& c) const;
    std::uint32_t CollisionMask(int layer) const { return m_layerMasks[static_cast<std::size_t>(layer) & 31u]; }

    /// Whether a Bullet object is a body without solid colliders, one that only carries
    /// triggers: it pairs with nothing (mask 0) and no query sees it, so its broadphase entry
    /// never moves and soon rests in the static tree, costing no step anything.
    static bool IsCarrier(const btCollisionObject& object);
    /// The body a Bullet object is or follows, or null.
    static RigidBody* BodyOf(const btCollisionObject* object);

    std::unique_ptr<btCollisionConfiguration> m_configuration;
    std::unique_ptr<Dispatcher> m_dispatcher;
    std::unique_ptr<btBroadphaseInterface> m_broadphase;
    std::unique_ptr<btConstraintSolver> m_solver;
    std::unique_ptr<btDiscreteDynamicsWorld> m_dynamics;
    std::unique_ptr<PairFilter> m_filter;
    std::unique_ptr<ContactTracker> m_contacts;
    std::unique_ptr<JointSet> m_joints;

    std::vector<Collider*> m_colliders;
    std::vector<RigidBody*> m_bodies;
    std::vector<Collider*> m_dirtyColliders;
    std::vector<RigidBody*> m_dirtyBodies;
    std::vector<Collider*> m_buildingColliders;
    std::vector<RigidBody*> m_buildingBodies;
    std::vector<Collider*> m_scratchColliders;
    std::vector<Transform*> m_changed;  // by Sync
    std::vector<btCollisionObject*> m_parked;
    std::unique_ptr<PairScratch> m_pairScratch;  // reused by DropPairs
    std::array<std::uint32_t, 32> m_layerMasks;
    Vector3 m_gravity;
    bool m_gravityChanged = false;
    bool m_queriesHitTriggers = true;
};

}  // namespace eng
