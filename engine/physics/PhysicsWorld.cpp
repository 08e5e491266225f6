#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <new>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <btBulletDynamicsCommon.h>
#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConstraintSolver.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/JointSet.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"

namespace eng {

using bullet::FromBt;
using bullet::ToBt;

namespace {

// What a Bullet object's user pointer points at.
constexpr int kColliderObject = 1;  // a Collider with its own collision object
constexpr int kBodyObject = 2;      // a RigidBody

// Solid pairs touch while Bullet keeps any contact point for them: it keeps points up to its
// contact breaking threshold (2 cm), which is also where its solver starts to act, so an impact
// is reported in the step that absorbs it. Triggers need a real overlap.

struct Pose {
    Vector3 position;
    Quaternion rotation;
};

Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

/// World pose of a collider's shape: its transform with the (scaled) centre applied.
Pose ShapePose(const Collider& c) {
    const Transform& t = c.GetTransform();
    const Quaternion rotation = t.GetRotation();
    return {t.GetPosition() + rotation * Vector3::Scale(c.GetCenter(), t.GetLossyScale()), rotation};
}

btTransform LocalTo(const Transform& frame, const Pose& pose) {
    const Quaternion inverse = frame.GetRotation().Inverse();
    return ToBt(inverse * (pose.position - frame.GetPosition()), inverse * pose.rotation);
}

template <class T>
void EraseValue(std::vector<T*>& list, T* value) {
    if (auto it = std::find(list.begin(), list.end(), value); it != list.end()) list.erase(it);
}

}  // namespace

/// Bullet's world, refreshing each step the bounds of what can move by itself only: static
/// geometry (a collider without a body) keeps its bounds until Sync moves it, which refreshes
/// them there. Bullet would otherwise redo every static collider's bounds in every step. A
/// carrier (see IsCarrier) keeps the bounds it was added with for good.
class PhysicsWorld::DynamicsWorld final : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    void updateAabbs() override {
        for (int i = 0; i < m_collisionObjects.size(); ++i) {
            btCollisionObject* object = m_collisionObjects[i];
            if (IsParked(object)) {
                // Touched where it is, or the broadphase would move it between its trees (a
                // heap node each way) while it waits.
                auto* proxy = static_cast<btDbvtProxy*>(object->getBroadphaseHandle());
                if (proxy->stage != btDbvtBroadphase::STAGECOUNT)
                    getBroadphase()->setAabb(proxy, proxy->m_aabbMin, proxy->m_aabbMax, getDispatcher());
                continue;
            }
            if (object->getUserIndex() == kColliderObject && !static_cast<const Collider*>(object->getUserPointer())->m_body)
                continue;
            if (IsCarrier(*object)) continue;
            updateSingleAabb(object);
        }
    }
};

/// Keeps parked objects out of the narrowphase, whatever pairs the cache still holds for them.
class PhysicsWorld::Dispatcher final : public btCollisionDispatcher {
public:
    using btCollisionDispatcher::btCollisionDispatcher;
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        return !IsParked(a) && !IsParked(b) && btCollisionDispatcher::needsCollision(a, b);
    }
};

struct PhysicsWorld::PairScratch {
    btAlignedObjectArray<const btDbvtNode*> stack;
    std::vector<btBroadphaseProxy*> found;
};

/// Keeps out of the pair cache what can never give a contact event or a push.
struct PhysicsWorld::PairFilter final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
            !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
            return false;
        const auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
        const auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
        const RigidBody* b0 = BodyOf(o0);
        const RigidBody* b1 = BodyOf(o1);
        if (b0 == b1) return false;  // colliders of one body, or two static ones
        const bool trigger = ((o0->getCollisionFlags() | o1->getCollisionFlags()) &
                              btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
        return trigger || !o0->isStaticOrKinematicObject() || !o1->isStaticOrKinematicObject();
    }
};

PhysicsWorld::PhysicsWorld(Vector3 gravity)
    : m_configuration(std::make_unique<btDefaultCollisionConfiguration>()),
      m_dispatcher(std::make_unique<Dispatcher>(m_configuration.get())),
      m_broadphase(std::make_unique<btDbvtBroadphase>()),
      m_solver(std::make_unique<ConstraintSolver>()),
      m_dynamics(std::make_unique<DynamicsWorld>(m_dispatcher.get(), m_broadphase.get(), m_solver.get(),
                                                 m_configuration.get())),
      m_filter(std::make_unique<PairFilter>()),
      m_contacts(std::make_unique<ContactTracker>()),
      m_joints(std::make_unique<JointSet>(*m_dynamics)),
      m_pairScratch(std::make_unique<PairScratch>()),
      m_gravity(gravity) {
    m_dynamics->getPairCache()->setOverlapFilterCallback(m_filter.get());
    // Pairs are found in one pass of the moving tree against both trees in each step, rather
    // than by a search from every proxy that moved: a round in flight moves out of its bounds
    // each step, and a search from each one costs the depth of the trees, which grows with the
    // world.
    static_cast<btDbvtBroadphase&>(*m_broadphase).m_deferedcollide = true;
    m_dynamics->setGravity(btVector3(0, 0, 0));  // each body carries its own (useGravity)
    m_layerMasks.fill(~0u);
    m_colliders.reserve(256);
    m_bodies.reserve(64);
    m_dirtyColliders.reserve(64);
    m_dirtyBodies.reserve(64);
    m_buildingColliders.reserve(64);
    m_buildingBodies.reserve(64);
    m_parked.reserve(256);
    m_pairScratch->found.reserve(64);
}

PhysicsWorld::~PhysicsWorld() {
    // The world unloads its scenes first, so this only matters for a system torn down early.
    m_joints.reset();  // constraints go before the bodies they hold
    for (Collider* c : m_colliders) {
        RemoveFromBullet(*c);
        c->m_physics = nullptr;
        c->m_body = nullptr;
        c->m_dirty = false;
    }
    for (RigidBody* b : m_bodies) {
        RemoveFromBullet(*b);
        b->m_physics = nullptr;
        b->m_solid.clear();
        b->m_triggers.clear();
        b->m_dirty = false;
    }
    while (!m_parked.empty()) {
        btCollisionObject* object = m_parked.back();
        if (object->getUserIndex() == kColliderObject)
            Evict(*static_cast<Collider*>(object->getUserPointer()));
        else
            Evict(*static_cast<RigidBody*>(object->getUserPointer()));
    }
    m_dynamics.reset();
    m_solver.reset();
    m_broadphase.reset();
    m_dispatcher.reset();
    m_configuration.reset();
}

void PhysicsWorld::SetGravity(Vector3 gravity) {
    if (gravity == m_gravity) return;
    m_gravity = gravity;
    m_gravityChanged = true;
}

btCollisionWorld& PhysicsWorld::CollisionWorld() { return *m_dynamics; }
std::size_t PhysicsWorld::ContactPairCount() const { return m_contacts->PairCount(); }

// ---- frame -------------------------------------------------------------------------------

void PhysicsWorld::BeginFrame(World&) { SyncTransforms(); }

void PhysicsWorld::SyncTransforms() {
    Flush();
    Sync();
    Flush();  // layers, scales and parents that changed
}

void PhysicsWorld::FixedStep(World& world) {
    const float dt = world.Clock().fixedDeltaTime;
    SyncTransforms();
    ApplyDrag(dt);
    m_dynamics->stepSimulation(dt, 0, dt);  // exactly one step, no interpolation
    WriteBack();
    GatherContacts();
    m_contacts->Dispatch();
}

void PhysicsWorld::Sync() {
    if (m_gravityChanged) {
        m_gravityChanged = false;
        for (RigidBody* b : m_bodies) ApplyGravity(*b);
    }
    // Each transform is looked at once; the flags are cleared afterwards, only where they are set
    // (a body and its colliders may share one transform).
    m_changed.clear();
    // Sized by the registries' capacities, which grow geometrically: a new peak of live
    // colliders does not cost an allocation here each time.
    m_changed.reserve(m_colliders.capacity() + m_bodies.capacity());
    for (Collider* c : m_colliders) {
        Transform& t = c->GetTransform();
        if (t.hasChanged) m_changed.push_back(&t);
        if (c->m_dirty || !c->m_shape) continue;
        if (c->m_object && c->GetGameObject().GetLayer() != c->m_builtLayer) {
            MarkDirty(*c);
            continue;
        }
        const bool follows = c->m_object && c->m_body && c->m_body->m_movedByStep;
        if (!t.hasChanged && !follows) continue;
        if (t.hasChanged && (t.GetLossyScale() != c->m_builtScale || FindBody(*c) != c->m_body)) {
            MarkDirty(*c);
            continue;
        }
        if (c->m_object) {
            const Pose p = ShapePose(*c);
            c->m_object->setWorldTransform(ToBt(p.position, p.rotation));
            if (!c->m_body) m_dynamics->updateSingleAabb(c->m_object.get());  // static: see DynamicsWorld
        } else if (RigidBody* b = c->m_body; b && b->m_inBullet && &c->GetGameObject() != &b->GetGameObject() &&
                                             b->m_body->getCollisionShape() == b->m_compound.get()) {
            // A solid child collider moved against its body: move its part of the body's shape.
            const auto index = std::find(b->m_solid.begin(), b->m_solid.end(), c) - b->m_solid.begin();
            b->m_compound->updateChildTransform(static_cast<int>(index), LocalTo(b->GetTransform(), ShapePose(*c)));
            b->m_body->activate(true);
        }
    }
    for (RigidBody* b : m_bodies) {
        b->m_movedByStep = false;  // the colliders that follow it have been moved
        Transform& t = b->GetTransform();
        if (t.hasChanged) m_changed.push_back(&t);
        if (b->m_dirty || !b->m_inBullet) continue;
        if (b->GetGameObject().GetLayer() != b->m_builtLayer) {
            MarkDirty(*b);
            continue;
        }
        if (!t.hasChanged) continue;
        const btTransform pose = ToBt(t.GetPosition(), t.GetRotation());
        btRigidBody& rb = *b->m_body;
        rb.setWorldTransform(pose);
        // A kinematic body keeps its previous pose there: Bullet derives its velocity from it.
        if (!b->m_isKinematic) {
            rb.setInterpolationWorldTransform(pose);
            rb.activate(true);
        }
    }
    for (Transform* t : m_changed) t->hasChanged = false;
}

void PhysicsWorld::ApplyDrag(float dt) {
    // Drag divides the velocity the step ends with, v ← (v + a·dt) / (1 + drag·dt), where a is
    // what forces and gravity add during the step; Bullet adds a·dt itself, so it is taken out of
    // the velocity it starts from. (Dividing before forces would let gravity escape drag: 999
    // would not hold a body still.)
    for (RigidBody* b : m_bodies) {
        b->m_preStepVelocity = Vector3{};
        if (!b->m_inBullet || b->m_isKinematic) continue;
        btRigidBody& rb = *b->m_body;
        if (!rb.isActive()) continue;
        const btVector3 v = rb.getLinearVelocity();
        b->m_preStepVelocity = FromBt(v);
        if (b->m_drag > 0.f) {
            const btVector3 a = (rb.getTotalForce() * rb.getInvMass() + rb.getGravity()) * dt;
            rb.setLinearVelocity((v + a) / (1.f + b->m_drag * dt) - a);
        }
        if (b->m_angularDrag > 0.f) {
            const btVector3 alpha = rb.getInvInertiaTensorWorld() * rb.getTotalTorque() * dt;
            rb.setAngularVelocity((rb.getAngularVelocity() + alpha) / (1.f + b->m_angularDrag * dt) - alpha);
        }
    }
}

void PhysicsWorld::WriteBack() {
    for (RigidBody* b : m_bodies) {
        if (!b->m_inBullet) continue;
        btRigidBody& rb = *b->m_body;
        if (b->m_isKinematic) {
            b->m_preStepVelocity = FromBt(rb.getLinearVelocity());  // what Bullet derived this step
            continue;
        }
        if (!rb.isActive()) continue;
        const btTransform& pose = rb.getWorldTransform();
        Transform& t = b->GetTransform();
        t.SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
        // The body's own colliders did not move against it; its triggers follow at the next sync.
        t.hasChanged = false;
        for (Collider* c : b->m_solid) c->GetTransform().hasChanged = false;
        b->m_movedByStep = true;
    }
}

void PhysicsWorld::GatherContacts() {
    m_contacts->BeginStep();
    const int manifolds = m_dispatcher->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = m_dispatcher->getManifoldByIndexInternal(i);
        const int count = m->getNumContacts();
        if (count == 0) continue;
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        if (IsParked(o0) || IsParked(o1)) continue;
        const bool trigger =
            ((o0->getCollisionFlags() | o1->getCollisionFlags()) & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
        const float limit = trigger ? 0.f : m->getContactBreakingThreshold();
        Collider* lastA = nullptr;
        Collider* lastB = nullptr;
        for (int k = 0; k < count; ++k) {
            const btManifoldPoint& point = m->getContactPoint(k);
            if (point.getDistance() > limit) continue;
            Collider* a = ColliderOf(o0, point.m_index0);
            Collider* b = ColliderOf(o1, point.m_index1);
            if (!a || !b || (a == lastA && b == lastB)) continue;
            lastA = a;
            lastB = b;
            ContactTracker::Touch touch;
            touch.a = a;
            touch.b = b;
            touch.bodyA = BodyOf(o0);
            touch.bodyB = BodyOf(o1);
            touch.trigger = trigger;
            touch.point = FromBt((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f);
            if (touch.bodyA) touch.velocityA = touch.bodyA->m_preStepVelocity;
            if (touch.bodyB) touch.velocityB = touch.bodyB->m_preStepVelocity;
            m_contacts->Add(touch);
        }
    }
    m_contacts->Diff();
}

// ---- layers ------------------------------------------------------------------------------

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) {
        spdlog::error("IgnoreLayerCollision: layers {} and {} must both be in 0..31", layerA, layerB);
        return;
    }
    const auto a = static_cast<std::size_t>(layerA), b = static_cast<std::size_t>(layerB);
    if (ignore) {
        m_layerMasks[a] &= ~(1u << b);
        m_layerMasks[b] &= ~(1u << a);
    } else {
        m_layerMasks[a] |= 1u << b;
        m_layerMasks[b] |= 1u << a;
    }
    for (Collider* c : m_colliders)
        if (c->m_builtLayer == layerA || c->m_builtLayer == layerB) MarkDirty(*c);
    for (RigidBody* body : m_bodies)
        if (body->m_builtLayer == layerA || body->m_builtLayer == layerB) MarkDirty(*body);
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) return false;
    return (CollisionMask(layerA) & (1u << layerB)) == 0;
}

// ---- registration ------------------------------------------------------------------------

void PhysicsWorld::Register(Collider& c) {
    c.m_physics = this;
    c.m_registryIndex = m_colliders.size();
    m_colliders.push_back(&c);
    MarkDirty(c);
}

void PhysicsWorld::Unregister(Collider& c) {
    DetachFromBody(c);
    RemoveFromBullet(c);  // the shape and the object's memory stay for the next build
    m_contacts->Drop(c);
    if (c.m_dirty) {
        EraseValue(m_dirtyColliders, &c);
        c.m_dirty = false;
    }
    const std::size_t index = c.m_registryIndex;
    m_colliders[index] = m_colliders.back();
    m_colliders[index]->m_registryIndex = index;
    m_colliders.pop_back();
    c.m_physics = nullptr;
}

void PhysicsWorld::MarkDirty(Collider& c) {
    if (c.m_dirty) return;
    c.m_dirty = true;
    m_dirtyColliders.push_back(&c);
}

void PhysicsWorld::TriggerChanged(Collider& c) {
    m_contacts->Drop(c);
    MarkDirty(c);
}

void PhysicsWorld::Register(RigidBody& b) {
    b.m_physics = this;
    b.m_registryIndex = m_bodies.size();
    m_bodies.push_back(&b);
    MarkDirty(b);
    // Colliders below it may belong to it now.
    m_scratchColliders.clear();
    b.GetGameObject().GetComponentsInChildren<Collider>(m_scratchColliders);
    for (Collider* c : m_scratchColliders)
        if (c->m_physics == this) MarkDirty(*c);
}

void PhysicsWorld::Unregister(RigidBody& b) {
    RemoveFromBullet(b);
    for (Collider* c : b.m_solid) {
        c->m_body = nullptr;
        MarkDirty(*c);
    }
    for (Collider* c : b.m_triggers) {
        c->m_body = nullptr;
        MarkDirty(*c);
    }
    b.m_solid.clear();
    b.m_triggers.clear();
    if (b.m_dirty) {
        EraseValue(m_dirtyBodies, &b);
        b.m_dirty = false;
    }
    const std::size_t index = b.m_registryIndex;
    m_bodies[index] = m_bodies.back();
    m_bodies[index]->m_registryIndex = index;
    m_bodies.pop_back();
    b.m_physics = nullptr;
}

void PhysicsWorld::MarkDirty(RigidBody& b) {
    if (b.m_dirty) return;
    b.m_dirty = true;
    m_dirtyBodies.push_back(&b);
}

// ---- building ----------------------------------------------------------------------------

void PhysicsWorld::Flush() {
    while (!m_dirtyColliders.empty() || !m_dirtyBodies.empty()) {
        m_buildingColliders.swap(m_dirtyColliders);
        for (Collider* c : m_buildingColliders) {
            c->m_dirty = false;
            BuildCollider(*c);
        }
        m_buildingColliders.clear();
        m_buildingBodies.swap(m_dirtyBodies);
        for (RigidBody* b : m_buildingBodies) {
            b->m_dirty = false;
            BuildBody(*b);
        }
        m_buildingBodies.clear();
    }
    m_joints->Build();
}

RigidBody* PhysicsWorld::FindBody(const Collider& c) const {
    for (const GameObject* go = &c.GetGameObject(); go; go = go->GetParentObject())
        for (const auto& component : go->Components())
            if (auto* b = dynamic_cast<RigidBody*>(component.get()); b && b->m_physics == this) return b;
    return nullptr;
}

void PhysicsWorld::DetachFromBody(Collider& c) {
    RigidBody* b = c.m_body;
    if (!b) return;
    c.m_body = nullptr;
    if (auto it = std::find(b->m_triggers.begin(), b->m_triggers.end(), &c); it != b->m_triggers.end()) {
        b->m_triggers.erase(it);
        return;
    }
    EraseValue(b->m_solid, &c);
    RemoveFromBullet(*b);
    EmptyShape(*b);  // also when the body was out of Bullet already
    MarkDirty(*b);
}

void PhysicsWorld::RemoveFromBullet(Collider& c) {
    if (!c.m_object) return;
    Park(*c.m_object, c.m_parkedIndex);
    c.m_parkedIn = this;
    c.m_spareObject = std::move(c.m_object);
}

void PhysicsWorld::RemoveFromBullet(RigidBody& b) {
    if (!b.m_inBullet) return;
    if (m_joints) m_joints->BodyLeaving(b);
    Park(*b.m_body, b.m_parkedIndex);
    b.m_parkedIn = this;
    b.m_body->forceActivationState(DISABLE_SIMULATION);
    EmptyShape(b);
    b.m_inBullet = false;
}

void PhysicsWorld::EmptyShape(RigidBody& b) {
    // The body's shape may point at a collider's, which may go away while the body waits.
    if (!b.m_compound) return;
    for (int i = b.m_compound->getNumChildShapes() - 1; i >= 0; --i) b.m_compound->removeChildShapeByIndex(i);
    b.m_compound->recalculateLocalAabb();
    if (btRigidBody* rb = b.m_body ? b.m_body.get() : b.m_spareBody.get()) rb->setCollisionShape(b.m_compound.get());
}

bool PhysicsWorld::IsCarrier(const btCollisionObject& object) {
    return object.getUserIndex() == kBodyObject && static_cast<const RigidBody*>(object.getUserPointer())->m_solid.empty();
}

// ---- parking -----------------------------------------------------------------------------

bool PhysicsWorld::IsParked(const btCollisionObject* object) {
    const btBroadphaseProxy* proxy = object->getBroadphaseHandle();
    return proxy && proxy->m_collisionFilterGroup == 0;
}

std::size_t& PhysicsWorld::ParkedIndexOf(const btCollisionObject& object) {
    if (object.getUserIndex() == kColliderObject) return static_cast<Collider*>(object.getUserPointer())->m_parkedIndex;
    return static_cast<RigidBody*>(object.getUserPointer())->m_parkedIndex;
}

void PhysicsWorld::Park(btCollisionObject& object, std::size_t& index) {
    btBroadphaseProxy& proxy = *object.getBroadphaseHandle();
    if (proxy.m_collisionFilterMask != 0) DropPairs(proxy);  // with mask 0 it never had any
    proxy.m_collisionFilterGroup = 0;
    proxy.m_collisionFilterMask = 0;
    index = m_parked.size();
    m_parked.push_back(&object);
}

void PhysicsWorld::Unpark(btCollisionObject& object, int group, int mask, bool shapeChanged) {
    Unlist(object);
    btBroadphaseProxy& proxy = *object.getBroadphaseHandle();
    proxy.m_collisionFilterGroup = group;
    proxy.m_collisionFilterMask = mask;
    // Pairs left from before hold algorithms made for the old shape.
    if (shapeChanged) m_broadphase->getOverlappingPairCache()->cleanProxyFromPairs(&proxy, m_dispatcher.get());
    // Back in the moving tree, where the next step's broadphase pass finds its pairs.
    if (!IsCarrier(object)) m_dynamics->updateSingleAabb(&object);
}

void PhysicsWorld::Unlist(const btCollisionObject& object) {
    const std::size_t index = ParkedIndexOf(object);
    m_parked[index] = m_parked.back();
    ParkedIndexOf(*m_parked[index]) = index;
    m_parked.pop_back();
}

void PhysicsWorld::DropPairs(btBroadphaseProxy& proxy) {
    struct Collect final : btDbvt::ICollide {
        const btDbvtNode* self = nullptr;
        std::vector<btBroadphaseProxy*>* found = nullptr;
        void Process(const btDbvtNode* leaf) override {
            if (leaf != self) found->push_back(static_cast<btBroadphaseProxy*>(leaf->data));
        }
    };
    // Only proxies whose bounds overlap can share a pair: the trees find them without a sweep of
    // the whole pair cache.
    auto& broadphase = static_cast<btDbvtBroadphase&>(*m_broadphase);
    const btDbvtNode* leaf = static_cast<btDbvtProxy&>(proxy).leaf;
    Collect collect;
    collect.self = leaf;
    collect.found = &m_pairScratch->found;
    m_pairScratch->found.clear();
    for (btDbvt& tree : broadphase.m_sets)
        tree.collideTVNoStackAlloc(tree.m_root, leaf->volume, m_pairScratch->stack, collect);
    btOverlappingPairCache& pairs = *broadphase.getOverlappingPairCache();
    for (btBroadphaseProxy* other : m_pairScratch->found) pairs.removeOverlappingPair(&proxy, other, m_dispatcher.get());
}

void PhysicsWorld::Evict(Collider& c) {
    btCollisionObject* object = m_parked[c.m_parkedIndex];
    Unlist(*object);
    m_dynamics->removeCollisionObject(object);
    c.m_parkedIn = nullptr;
}

void PhysicsWorld::Evict(RigidBody& b) {
    btCollisionObject* object = m_parked[b.m_parkedIndex];
    Unlist(*object);
    m_dynamics->removeRigidBody(btRigidBody::upcast(object));
    b.m_parkedIn = nullptr;
}

void PhysicsWorld::BuildCollider(Collider& c) {
    DetachFromBody(c);
    RemoveFromBullet(c);
    const Vector3 scale = c.GetTransform().GetLossyScale();
    if (!c.m_shape || c.m_shapeStale || scale != c.m_builtScale) {
        if (c.m_parkedIn == this) Evict(c);  // its object points at the old shape
        c.m_shape.reset();
        c.m_shape = c.CreateShape(Abs(scale));
        c.m_shapeStale = false;
    }
    c.m_builtScale = scale;
    c.m_builtLayer = c.GetGameObject().GetLayer();
    if (!c.m_shape) return;

    RigidBody* body = FindBody(c);
    if (body && !c.m_isTrigger) {
        if (c.m_shape->isConcave() && !body->m_isKinematic)
            spdlog::warn("Mesh collider on '{}' belongs to a dynamic body, which cannot use a mesh; make the body "
                         "kinematic or use primitive colliders",
                         c.GetName());
        c.m_body = body;
        body->m_solid.push_back(&c);
        MarkDirty(*body);
        return;
    }
    std::unique_ptr<btCollisionObject> object;
    const bool parked = c.m_parkedIn == this;
    if (parked) {
        object = std::move(c.m_spareObject);  // still in Bullet; set up anew below
    } else if (c.m_spareObject) {
        // A fresh object in the last one's memory: nothing of its old state carries over.
        object = std::move(c.m_spareObject);
        object->~btCollisionObject();
        ::new (static_cast<void*>(object.get())) btCollisionObject();
    } else {
        object = std::make_unique<btCollisionObject>();
    }
    object->setCollisionShape(c.m_shape.get());
    object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                              (c.m_isTrigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
    const Pose pose = ShapePose(c);
    object->setWorldTransform(ToBt(pose.position, pose.rotation));
    object->setInterpolationWorldTransform(object->getWorldTransform());
    object->setUserPointer(&c);
    object->setUserIndex(kColliderObject);
    // Set before adding: the broadphase filters the new object's pairs at once.
    c.m_body = body;
    if (body) body->m_triggers.push_back(&c);
    const auto group = static_cast<int>(1u << c.m_builtLayer);
    const auto mask = static_cast<int>(CollisionMask(c.m_builtLayer));
    if (parked) {
        Unpark(*object, group, mask, false);
        c.m_parkedIn = nullptr;
    } else {
        m_dynamics->addCollisionObject(object.get(), group, mask);
    }
    c.m_object = std::move(object);
}

void PhysicsWorld::BuildBody(RigidBody& b) {
    RemoveFromBullet(b);
    btRigidBody& rb = *b.m_body;
    const Transform& frame = b.GetTransform();

    // One centred collider on the body's own object is used directly; anything else is a compound.
    // The body's compound is emptied and refilled when it can be, so a rebuild allocates nothing.
    const bool tree = b.m_solid.size() > 8;
    std::unique_ptr<btCompoundShape> compound;
    if (b.m_compound && (b.m_compound->getDynamicAabbTree() != nullptr) == tree) {
        compound = std::move(b.m_compound);
        for (int i = compound->getNumChildShapes() - 1; i >= 0; --i) compound->removeChildShapeByIndex(i);
        compound->recalculateLocalAabb();
    } else {
        compound = std::make_unique<btCompoundShape>(tree);
    }
    const btCollisionShape* parkedShape = rb.getCollisionShape();
    btCollisionShape* shape = compound.get();
    if (b.m_solid.size() == 1 && &b.m_solid[0]->GetGameObject() == &b.GetGameObject() &&
        b.m_solid[0]->GetCenter() == Vector3{}) {
        shape = b.m_solid[0]->m_shape.get();
    } else {
        for (Collider* c : b.m_solid) compound->addChildShape(LocalTo(frame, ShapePose(*c)), c->m_shape.get());
    }
    rb.setCollisionShape(shape);
    b.m_compound = std::move(compound);

    const int flags = rb.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (b.m_isKinematic) {
        rb.setMassProps(0.f, btVector3(0, 0, 0));
        rb.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
        rb.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        btVector3 inertia(0, 0, 0);
        if (b.m_solid.empty())
            inertia.setValue(0.1f * b.m_mass, 0.1f * b.m_mass, 0.1f * b.m_mass);  // a 0.5 m ball's
        else
            shape->calculateLocalInertia(b.m_mass, inertia);
        rb.setCollisionFlags(flags);
        rb.setMassProps(b.m_mass, inertia);
        rb.forceActivationState(ACTIVE_TAG);
        rb.setDeactivationTime(0.f);
    }
    rb.updateInertiaTensor();
    rb.setDamping(0.f, 0.f);  // drag is applied by us
    rb.setAngularFactor(b.m_freezeRotation ? 0.f : 1.f);
    if (b.m_freezeRotation) rb.setAngularVelocity(btVector3(0, 0, 0));
    rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    ApplyGravity(b);
    const btTransform pose = ToBt(frame.GetPosition(), frame.GetRotation());
    rb.setWorldTransform(pose);
    rb.setInterpolationWorldTransform(pose);
    rb.setUserPointer(&b);
    rb.setUserIndex(kBodyObject);

    b.m_builtLayer = b.GetGameObject().GetLayer();
    const auto group = static_cast<int>(1u << b.m_builtLayer);
    const auto mask = b.m_solid.empty() ? 0 : static_cast<int>(CollisionMask(b.m_builtLayer));
    // Bullet keeps dynamic bodies in a list of their own: a body that changed kind is added anew.
    if (b.m_parkedIn == this && rb.isStaticObject() != b.m_addedStatic) Evict(b);
    if (b.m_parkedIn == this) {
        Unpark(rb, group, mask, shape != parkedShape);
        b.m_parkedIn = nullptr;
    } else {
        m_dynamics->addRigidBody(&rb, group, mask);
        b.m_addedStatic = rb.isStaticObject();
    }
    b.m_inBullet = true;
}

void PhysicsWorld::ApplyGravity(RigidBody& b) const {
    if (!b.m_body) return;
    const bool pulled = b.m_useGravity && !b.m_isKinematic;
    b.m_body->setGravity(pulled ? ToBt(m_gravity) : btVector3(0, 0, 0));
    if (pulled) b.m_body->activate(true);
}

// ---- lookups -----------------------------------------------------------------------------

Collider* PhysicsWorld::ColliderOf(const btCollisionObject* object, int childIndex) {
    if (object->getUserIndex() == kColliderObject) return static_cast<Collider*>(object->getUserPointer());
    if (object->getUserIndex() != kBodyObject) return nullptr;
    const auto* b = static_cast<const RigidBody*>(object->getUserPointer());
    if (b->m_solid.empty()) return nullptr;
    if (object->getCollisionShape() != b->m_compound.get()) return b->m_solid.front();
    if (childIndex < 0 || static_cast<std::size_t>(childIndex) >= b->m_solid.size()) return nullptr;
    return b->m_solid[static_cast<std::size_t>(childIndex)];
}

std::uint32_t PhysicsWorld::QueryLayersOf(const btCollisionObject* object, bool triggers) {
    if (IsParked(object)) return 0;
    const auto bit = [](const Collider& c) { return 1u << (static_cast<unsigned>(c.GetGameObject().GetLayer()) & 31u); };
    if (object->getUserIndex() == kColliderObject) {
        const auto* c = static_cast<const Collider*>(object->getUserPointer());
        return triggers || !c->m_isTrigger ? bit(*c) : 0u;
    }
    if (object->getUserIndex() != kBodyObject) return 0;
    std::uint32_t layers = 0;
    for (const Collider* c : static_cast<const RigidBody*>(object->getUserPointer())->m_solid) layers |= bit(*c);
    return layers;
}

RigidBody* PhysicsWorld::BodyOf(const btCollisionObject* object) {
    if (object->getUserIndex() == kBodyObject) return static_cast<RigidBody*>(object->getUserPointer());
    if (object->getUserIndex() == kColliderObject) return static_cast<const Collider*>(object->getUserPointer())->m_body;
    return nullptr;
}

}  // namespace eng
