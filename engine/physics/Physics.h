#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Mathf.h"
#include "engine/core/Vector3.h"

namespace eng {

class Collider;

/// Whether a query sees trigger colliders; Default follows the world's PhysicsWorld (on unless
/// changed with SetQueriesHitTriggers).
enum class QueryTriggers { Default, Ignore, Include };

/// One hit of a ray or sphere cast.
struct RayHit {
    Collider* collider = nullptr;
    Vector3 point;        ///< world-space point of contact
    Vector3 normal;       ///< unit surface normal at the point
    float distance = 0;   ///< metres travelled along the direction before the hit
};

/// Queries against the current world's physics, and its settings. Queries see colliders
/// as of the last fixed step or the start of the frame (SyncTransforms brings later moves in);
/// a world without a PhysicsWorld has nothing to hit. Directions need not be unit length; a
/// zero direction hits nothing. A ray or cast that starts inside a collider does not hit it.
struct Physics {
    /// The current world's gravity in m/s² (PhysicsWorld::Gravity); the default without physics.
    static Vector3 GetGravity();
    /// Sets the current world's gravity; false (and an error) when it has no PhysicsWorld.
    [[nodiscard]] static bool SetGravity(Vector3 gravity);
    /// Every layer but 2 ("Ignore Raycast").
    static constexpr std::uint32_t DefaultMask = ~(1u << 2);
    static constexpr std::uint32_t AllLayers = ~0u;

    /// True if the ray from `origin` along `direction` hits a collider within `maxDistance`
    /// metres on a layer of `layerMask`.
    static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = math::Infinity,
                        std::uint32_t layerMask = DefaultMask, QueryTriggers triggers = QueryTriggers::Default);
    /// Same, filling `hit` with the nearest hit.
    static bool Raycast(Vector3 origin, Vector3 direction, RayHit& hit, float maxDistance = math::Infinity,
                        std::uint32_t layerMask = DefaultMask, QueryTriggers triggers = QueryTriggers::Default);
    /// Sweeps a sphere of `radius` metres; the nearest hit, its distance being how far the
    /// sphere's centre travelled.
    static bool SphereCast(Vector3 origin, float radius, Vector3 direction, RayHit& hit,
                           float maxDistance = math::Infinity, std::uint32_t layerMask = DefaultMask,
                           QueryTriggers triggers = QueryTriggers::Default);
    /// Every collider the swept sphere hits (once each, at its first contact), nearest first.
    static std::vector<RayHit> SphereCastAll(Vector3 origin, float radius, Vector3 direction,
                                             float maxDistance = math::Infinity,
                                             std::uint32_t layerMask = DefaultMask,
                                             QueryTriggers triggers = QueryTriggers::Default);
    /// Same, into `hits` (emptied first, its capacity kept, so a reused buffer allocates
    /// nothing); the number of hits.
    static std::size_t SphereCastAll(Vector3 origin, float radius, Vector3 direction, std::vector<RayHit>& hits,
                                     float maxDistance = math::Infinity, std::uint32_t layerMask = DefaultMask,
                                     QueryTriggers triggers = QueryTriggers::Default);
    /// Colliders touching or inside the sphere, each once, in creation order.
    static std::vector<Collider*> OverlapSphere(Vector3 center, float radius, std::uint32_t layerMask = AllLayers,
                                                QueryTriggers triggers = QueryTriggers::Default);
    /// Same, into `results` (emptied first, its capacity kept, so a reused buffer allocates
    /// nothing); the number found.
    static std::size_t OverlapSphere(Vector3 center, float radius, std::vector<Collider*>& results,
                                     std::uint32_t layerMask = AllLayers, QueryTriggers triggers = QueryTriggers::Default);

    /// Layer collision matrix of the current world (both directions at once).
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    /// Pushes transforms moved since the last step into the simulation now.
    static void SyncTransforms();
};

}  // namespace eng
