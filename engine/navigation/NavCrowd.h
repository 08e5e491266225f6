#pragma once
#include <DetourNavMesh.h>

#include "engine/core/Vector3.h"

class dtCrowd;
struct dtObstacleAvoidanceParams;

namespace eng {

/// The Detour crowd shared by a world's agents: local avoidance between agents and separation of
/// agents that touch. Agents keep their own path corridors; each step they hand the crowd their
/// place and the velocity they steer for, the crowd adjusts it around the others, integrates it
/// and slides the result along the mesh, and the agents read back where they ended up.
///
/// Slots stay valid until Reset (a new mesh, or a larger crowd). Area masks map to the crowd's
/// sixteen query filters; a mask nobody uses any more frees its filter when another is needed.
class NavCrowd {
public:
    struct Params {
        float radius = 0.5f;
        float height = 2.f;
        float maxAcceleration = 8.f;
        int areaMask = -1;
        /// Sample velocities around the neighbours (costly; set only on a collision course).
        bool avoid = false;
    };

    NavCrowd();
    ~NavCrowd();
    NavCrowd(const NavCrowd&) = delete;
    NavCrowd& operator=(const NavCrowd&) = delete;

    /// Sets how finely avoiding agents sample velocities, keeping Detour's weights: 7 directions,
    /// 2 rings, 3 refinements (Detour's default refines 5 times, two thirds more work for little gain).
    static void ConfigureAvoidance(dtObstacleAvoidanceParams& params);
    /// Neighbours within this many radii (plus half a metre) are steered around.
    static constexpr float QueryRangeRadii = 12.f;

    /// Starts over on `mesh` with room for `capacity` agents; every slot is forgotten. False (and
    /// no crowd) when Detour cannot set it up or `mesh` is null.
    bool Reset(dtNavMesh* mesh, float maxAgentRadius, int capacity);
    bool Ready() const { return m_crowd != nullptr; }
    int Capacity() const { return m_capacity; }

    /// A slot at `position`, or -1 when the crowd is full.
    int Add(Vector3 position, const Params& params);
    void Remove(int slot);

    /// Places the agent at `position` on `poly` with `velocity`, and asks for `desired` in the next Update.
    void Drive(int slot, dtPolyRef poly, Vector3 position, Vector3 velocity, Vector3 desired, const Params& params);
    void Update(float dt);

    Vector3 Position(int slot) const;
    Vector3 Velocity(int slot) const;
    /// The velocity the last Update steered for: the wanted one, bent around the neighbours.
    Vector3 SteeredVelocity(int slot) const;
    /// Agents within the slot's collision query range at the last Update.
    int NeighbourCount(int slot) const;
    /// True when, walking at `velocity`, the agent would touch one of its neighbours (moving on
    /// as they did in the last Update) within the avoidance horizon: only then is sampling
    /// velocities worth its cost.
    bool OnCollisionCourse(int slot, Vector3 velocity) const { return OnCollisionCourse(*m_crowd, slot, velocity); }
    static bool OnCollisionCourse(dtCrowd& crowd, int slot, Vector3 velocity);

private:
    unsigned char FilterFor(int areaMask);
    void ApplyParams(int slot, const Params& params);
    void Separate();

    dtCrowd* m_crowd = nullptr;
    int m_capacity = 0;
    int m_filterMasks[16] = {};
    bool m_filterUsed[16] = {};
    bool m_warnedFilters = false;
};

}  // namespace eng
