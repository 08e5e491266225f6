/*
 * Answers ray, sweep and overlap queries and passes settings on to the PhysicsWorld of the current
 * World. Each query turns its layer mask and trigger choice into a Filter, which is applied twice:
 * to whole Bullet objects in the broadphase, then to the single collider that was hit. Raycast
 * goes through NearestRay, the sphere casts through Sweep and SweepHits, and OverlapSphere tests
 * its candidates shape by shape. With no current physics world, queries find nothing. Results that
 * list several colliders are sorted, so their order does not depend on how Bullet walks its tree.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <vector>

#include <btBulletCollisionCommon.h>
#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

using bullet::FromBt;
using bullet::ToBt;

namespace {

// Bullet needs a finite far end for rays and sweeps.
constexpr float kFarthest = 1e5f;

PhysicsWorld* CurrentPhysics() {
    World* world = World::Current();
    return world ? world->GetSystem<PhysicsWorld>() : nullptr;
}

// An explicit choice wins over the world's setting. The answer given without a physics world has
// no effect, because the query itself then stops early.
bool SeesTriggers(QueryTriggers q) {
    if (q != QueryTriggers::Default) return q == QueryTriggers::Include;
    const PhysicsWorld* physics = CurrentPhysics();
    return !physics || physics->QueriesHitTriggers();
}

struct Filter {
    std::uint32_t mask;
    bool triggers;
    bool Accepts(const Collider* c) const {
        // Layer 3 with mask 8 gives 8 >> 3 = 1 and passes; with mask 4 the result is 0. A layer
        // must lie in 0..31, as shifting a 32-bit value further is undefined.
        return c && ((mask >> c->GetGameObject().GetLayer()) & 1u) && (triggers || !c->IsTrigger());
    }
    /// Whether any collider of the object behind a broadphase proxy could be accepted: what
    /// cannot is dropped before Bullet's narrowphase runs on it.
    bool MayAccept(const btBroadphaseProxy* proxy) const {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return object && (PhysicsWorld::QueryLayersOf(object, triggers) & mask) != 0;
    }
};

// For a compound shape Bullet puts the child's index into the triangle field; -1 says that no
// shape info came with the hit.
int ChildIndex(const btCollisionWorld::LocalShapeInfo* info) { return info ? info->m_triangleIndex : -1; }

/// The nearest accepted ray hit. Objects are filtered in the broadphase, a body's colliders
/// once more one by one.
struct NearestRay final : btCollisionWorld::RayResultCallback {
    explicit NearestRay(Filter f) : filter(f) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.MayAccept(proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        Collider* c = PhysicsWorld::ColliderOf(r.m_collisionObject, ChildIndex(r.m_localShapeInfo));
        // Returning the fraction unchanged tells Bullet to go on as if nothing was hit, so a ray
        // passes through colliders the filter rejects. An equal fraction is accepted, so of two
        // hits at the same distance the later report wins.
        if (!filter.Accepts(c) || r.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        collider = c;
        // Despite its name, m_hitNormalLocal is already in world space when the flag is set;
        // otherwise the object's rotation brings it there.
        normal = normalInWorldSpace ? r.m_hitNormalLocal
                                    : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return m_closestHitFraction;
    }
    Filter filter;
    Collider* collider = nullptr;
    btVector3 normal{0, 0, 0};
};

/// Accepted sweep hits: the nearest one, or the nearest per collider.
struct SweepHits final : btCollisionWorld::ConvexResultCallback {
    SweepHits(Filter f, bool everyCollider, float len, std::vector<RayHit>& out)
        : filter(f), all(everyCollider), length(len), hits(out) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.MayAccept(proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        Collider* c = PhysicsWorld::ColliderOf(r.m_hitCollisionObject, ChildIndex(r.m_localShapeInfo));
        if (!filter.Accepts(c) || r.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
        RayHit hit;
        hit.collider = c;
        hit.point = FromBt(r.m_hitPointLocal);  // world space for sweeps
        const btVector3 n = normalInWorldSpace
                                ? r.m_hitNormalLocal
                                : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        hit.normal = FromBt(n).Normalized();
        // This is how far the sphere's centre travelled, not the distance to the contact point: a
        // quarter of a 20 m sweep gives 5.
        hit.distance = r.m_hitFraction * length;
        // For a single result, lowering the fraction lets Bullet skip everything farther, and
        // assign overwrites the one entry.
        if (!all) {
            m_closestHitFraction = r.m_hitFraction;
            hits.assign(1, hit);
            return m_closestHitFraction;
        }
        // A mesh can report several of its triangles, so only the nearest hit of each collider is
        // kept.
        auto same = std::find_if(hits.begin(), hits.end(), [c](const RayHit& h) { return h.collider == c; });
        if (same == hits.end())
            hits.push_back(hit);
        else if (hit.distance < same->distance)
            *same = hit;
        // Still the initial 1 here, as it is not lowered while collecting all hits; lowering it
        // would make Bullet cut off the colliders behind this one.
        return m_closestHitFraction;
    }
    Filter filter;
    bool all;
    float length;
    std::vector<RayHit>& hits;
};

/// Broadphase candidates of an overlap query, dropped there when no collider of theirs could
/// be accepted.
struct OverlapCandidates final : btBroadphaseAabbCallback {
    OverlapCandidates(Filter f, std::vector<const btCollisionObject*>& out) : filter(f), objects(out) {}
    bool process(const btBroadphaseProxy* proxy) override {
        if (filter.MayAccept(proxy)) objects.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
    Filter filter;
    std::vector<const btCollisionObject*>& objects;
};

/// Whether the pair has a contact point at or inside zero distance, as a contact test counts.
struct Touching final : btManifoldResult {
    Touching(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b) : btManifoldResult(a, b) {}
    // The depth is a signed distance, negative when the shapes overlap, so 0 counts as touching.
    // The base class would store the point in a manifold; here none is supplied and one flag is
    // enough. Bullet may report several points, and a later one outside must not undo an earlier
    // touch.
    void addContactPoint(const btVector3&, const btVector3&, btScalar depth) override { touching = touching || depth <= 0; }
    bool touching = false;
};

/// The probe against one shape of `object` (a compound's child `index`, or its only shape).
/// Compounds are split here rather than by Bullet's compound algorithm, which allocates its
/// child table on every query.
bool Touches(btCollisionWorld& world, const btCollisionObjectWrapper& probe, const btCollisionObject& object,
             const btCollisionShape& shape, const btTransform& at, int index) {
    const btCollisionObjectWrapper other(nullptr, &shape, &object, at, -1, index);
    btDispatcher& dispatcher = *world.getDispatcher();
    // The algorithm is built in memory owned by the dispatcher, which is why it is ended below by
    // an explicit destructor call followed by freeCollisionAlgorithm instead of delete.
    btCollisionAlgorithm* algorithm = dispatcher.findAlgorithm(&probe, &other, nullptr, BT_CLOSEST_POINT_ALGORITHMS);
    if (!algorithm) return false;
    Touching result(&probe, &other);
    algorithm->processCollision(&probe, &other, world.getDispatchInfo(), &result);
    algorithm->~btCollisionAlgorithm();
    dispatcher.freeCollisionAlgorithm(algorithm);
    return result.touching;
}

/// Fills `out` (emptied first) with the accepted hits of the sweep.
bool Sweep(Vector3 origin, float radius, Vector3 direction, float maxDistance, Filter filter, bool all,
           std::vector<RayHit>& out) {
    out.clear();
    PhysicsWorld* physics = CurrentPhysics();
    const Vector3 dir = direction.Normalized();
    // The negated comparison also turns away NaN. An infinite maxDistance passes and is cut to
    // kFarthest below.
    if (!physics || dir == Vector3{} || !(maxDistance > 0.f)) return false;
    physics->PrepareQueries();
    const float length = std::min(maxDistance, kFarthest);
    // A radius of zero or less becomes a tiny sphere rather than a degenerate shape, so the sweep
    // then acts almost like a ray.
    btSphereShape sphere(std::max(radius, 1e-4f));
    const btTransform from(btQuaternion::getIdentity(), ToBt(origin));
    const btTransform to(btQuaternion::getIdentity(), ToBt(origin + dir * length));
    SweepHits hits(filter, all, length, out);
    physics->CollisionWorld().convexSweepTest(&sphere, from, to, hits);
    return !out.empty();
}

}  // namespace

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, std::uint32_t layerMask,
                      QueryTriggers triggers) {
    RayHit ignored;
    return Raycast(origin, direction, ignored, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RayHit& hit, float maxDistance, std::uint32_t layerMask,
                      QueryTriggers triggers) {
    PhysicsWorld* physics = CurrentPhysics();
    const Vector3 dir = direction.Normalized();
    if (!physics || dir == Vector3{} || !(maxDistance > 0.f)) return false;
    physics->PrepareQueries();
    const float length = std::min(maxDistance, kFarthest);
    const btVector3 from = ToBt(origin);
    const btVector3 to = ToBt(origin + dir * length);
    NearestRay nearest(Filter{layerMask, SeesTriggers(triggers)});
    physics->CollisionWorld().rayTest(from, to, nearest);
    // On a miss the caller's hit keeps its old contents.
    if (!nearest.collider) return false;
    hit.collider = nearest.collider;
    // The fraction is relative to the shortened length, not to maxDistance: with an infinite
    // maxDistance, 0.001 means 100 m.
    hit.distance = nearest.m_closestHitFraction * length;
    hit.point = origin + dir * hit.distance;
    hit.normal = FromBt(nearest.normal).Normalized();
    return true;
}

bool Physics::SphereCast(Vector3 origin, float radius, Vector3 direction, RayHit& hit, float maxDistance,
                         std::uint32_t layerMask, QueryTriggers triggers) {
    std::vector<RayHit> hits;
    if (!Sweep(origin, radius, direction, maxDistance, Filter{layerMask, SeesTriggers(triggers)}, false, hits))
        return false;
    hit = hits.front();
    return true;
}

std::vector<RayHit> Physics::SphereCastAll(Vector3 origin, float radius, Vector3 direction, float maxDistance,
                                           std::uint32_t layerMask, QueryTriggers triggers) {
    std::vector<RayHit> hits;
    SphereCastAll(origin, radius, direction, hits, maxDistance, layerMask, triggers);
    return hits;
}

std::size_t Physics::SphereCastAll(Vector3 origin, float radius, Vector3 direction, std::vector<RayHit>& hits,
                                   float maxDistance, std::uint32_t layerMask, QueryTriggers triggers) {
    // The return value is not needed: Sweep empties the list first, so a failed query leaves a
    // size of 0.
    Sweep(origin, radius, direction, maxDistance, Filter{layerMask, SeesTriggers(triggers)}, true, hits);
    std::sort(hits.begin(), hits.end(), [](const RayHit& a, const RayHit& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        // Equal distances, such as several overlaps at the start, fall back to creation order to
        // keep the result repeatable.
        return a.collider->CreationSequence() < b.collider->CreationSequence();
    });
    return hits.size();
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 center, float radius, std::uint32_t layerMask,
                                              QueryTriggers triggers) {
    std::vector<Collider*> found;
    OverlapSphere(center, radius, found, layerMask, triggers);
    return found;
}

std::size_t Physics::OverlapSphere(Vector3 center, float radius, std::vector<Collider*>& results,
                                   std::uint32_t layerMask, QueryTriggers triggers) {
    results.clear();
    PhysicsWorld* physics = CurrentPhysics();
    // Zero is allowed and becomes the smallest sphere below; negative and NaN radii find nothing.
    if (!physics || !(radius >= 0.f)) return 0;
    physics->PrepareQueries();
    btSphereShape sphere(std::max(radius, 1e-4f));
    // The probe is never added to the world; the wrapper needs a collision object to refer to.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    const btTransform at(btQuaternion::getIdentity(), ToBt(center));
    probe.setWorldTransform(at);
    const Filter filter{layerMask, SeesTriggers(triggers)};
    btCollisionWorld& world = physics->CollisionWorld();
    // Kept per thread: its capacity carries over, so a steady stream of queries allocates nothing.
    thread_local std::vector<const btCollisionObject*> candidates;
    candidates.clear();
    btVector3 lo, hi;
    // The sphere's box gives a coarse set first; overlapping boxes do not prove a touch, so
    // candidates go on to Touches.
    sphere.getAabb(at, lo, hi);
    OverlapCandidates found(filter, candidates);
    world.getBroadphase()->aabbTest(lo, hi, found);
    const btCollisionObjectWrapper probeWrap(nullptr, &sphere, &probe, at, -1, -1);
    const auto add = [&](Collider* c, const btCollisionObject& object, const btCollisionShape& shape,
                         const btTransform& where, int index) {
        // The cheap checks come first, because Touches runs the narrowphase.
        if (!filter.Accepts(c) || std::find(results.begin(), results.end(), c) != results.end()) return;
        if (Touches(world, probeWrap, object, shape, where, index)) results.push_back(c);
    };
    for (const btCollisionObject* object : candidates) {
        const btCollisionShape& shape = *object->getCollisionShape();
        if (!shape.isCompound()) {
            add(PhysicsWorld::ColliderOf(object, 0), *object, shape, object->getWorldTransform(), -1);
            continue;
        }
        const auto& compound = static_cast<const btCompoundShape&>(shape);
        // One acceptable child lets the whole object through the broadphase, so each child is
        // filtered again on its own. Its pose is the body's pose times its local one.
        for (int i = 0; i < compound.getNumChildShapes(); ++i)
            add(PhysicsWorld::ColliderOf(object, i), *object, *compound.getChildShape(i),
                object->getWorldTransform() * compound.getChildTransform(i), i);
    }
    std::sort(results.begin(), results.end(),
              [](const Collider* a, const Collider* b) { return a->CreationSequence() < b->CreationSequence(); });
    return results.size();
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (PhysicsWorld* physics = CurrentPhysics()) physics->IgnoreLayerCollision(layerA, layerB, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    PhysicsWorld* physics = CurrentPhysics();
    return physics && physics->GetIgnoreLayerCollision(layerA, layerB);
}

Vector3 Physics::GetGravity() {
    const PhysicsWorld* physics = CurrentPhysics();
    return physics ? physics->Gravity() : PhysicsWorld::kDefaultGravity;
}

bool Physics::SetGravity(Vector3 gravity) {
    PhysicsWorld* physics = CurrentPhysics();
    // A missing physics world is reported to the caller here, whereas IgnoreLayerCollision then
    // silently does nothing.
    if (!physics) {
        spdlog::error("Physics::SetGravity: the current world has no PhysicsWorld; gravity is unchanged.");
        return false;
    }
    physics->SetGravity(gravity);
    return true;
}

void Physics::SyncTransforms() {
    if (PhysicsWorld* physics = CurrentPhysics()) physics->SyncTransforms();
}

}  // namespace eng
