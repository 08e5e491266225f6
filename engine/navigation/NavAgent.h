#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Vector3.h"

namespace eng {

class NavMeshWorld;
class Reflector;

/// A unit that walks the navigation mesh of its world's NavMeshWorld, among the other agents.
///
/// Contract
///   - SetDestination plans the whole path at once: HasPath() is true as soon as it returns
///     true, and turns false in the navigation step where the remaining distance reaches
///     stoppingDistance (or on ResetPath / Warp). An unreachable destination gives a partial
///     path to the closest reachable point, which then counts as arrival. So does standing
///     still for a second within a few radii of a stopping point another agent holds.
///   - Each navigation step first reads the transform: if something else moved it (physics,
///     a teleport), the agent continues from there (re-planning after a jump). It then moves
///     and writes the position (moveTransform) and the yaw (rotateTransform) back.
///   - Agents avoid each other: each steers along its own path; when that would bring it into
///     contact with a neighbour (within about 12 radii) in the next 2.5 s, the world's crowd
///     bends the velocity around them. Agents that touch (by `radius`) are pushed apart, and
///     the agent follows the result along the mesh.
///   - An agent placed off the mesh is snapped to the nearest polygon within the world's
///     placementExtents; failing that it stays where it is, has no path, logs one warning and
///     is tried again only when it is moved or the mesh changes. Losing the mesh drops the path.
///   - Changing areaMask takes effect at the next step (the path is re-planned).
///   - isStopped keeps the path but brakes to a standstill; clearing it resumes.
///   - Disabling the agent takes it out of the navigation step and the crowd; its path is kept.
/// Speeds are capped by `speed`, changed by at most `acceleration`, and the agent brakes to
/// arrive exactly at its stopping point (unless others are in the way).
class NavAgent : public Behaviour {
public:
    NavAgent();
    ~NavAgent() override;

    bool moveTransform = true;     ///< write the walked position to the transform
    bool rotateTransform = true;   ///< turn the transform's yaw toward the motion
    bool isStopped = false;        ///< brake and hold, keeping the path
    float speed = 3.5f;            ///< [Units: m/s] top speed
    float acceleration = 8.f;      ///< [Units: m/s²] [Limit: > 0] change of velocity
    float angularSpeed = 120.f;    ///< [Units: deg/s] turn rate when rotateTransform
    float stoppingDistance = 0.f;  ///< [Units: m] arrival when this close along the path
    /// [Units: m] kept between agents; walls are kept off by the mesh's own erosion (build settings)
    float radius = 0.5f;
    float height = 2.f;            ///< [Units: m] agents overlapping in height avoid each other
    float baseOffset = 0.f;        ///< [Units: m] transform height above the mesh surface
    /// Areas the agent may walk: bit `1 << area` (1 = area 0 only, 8 = area 3). -1 for all.
    int areaMask = -1;

    /// Plans a path from the agent's position (read from the transform now) to the mesh point
    /// nearest `target`. True when a full or partial path was found. False (and the old path
    /// dropped) when the agent or the target is not near the mesh, or there is no mesh.
    bool SetDestination(Vector3 target);
    /// The planned target on the mesh (where SetDestination snapped to); zero before any.
    Vector3 Destination() const { return m_destination; }
    bool HasPath() const { return m_hasPath; }
    /// [Units: m] along the path from the agent to its end; 0 without a path.
    float RemainingDistance() const { return m_remaining; }
    /// [Units: m/s] the velocity the agent steered for in the last step, avoidance included
    /// (zero when stopped or arrived).
    Vector3 DesiredVelocity() const { return m_desiredVelocity; }
    /// [Units: m/s] the velocity of the last step.
    Vector3 Velocity() const { return m_velocity; }
    /// Drops the path; the agent brakes where it is.
    void ResetPath();
    /// Places the agent at the mesh point nearest `position` (path dropped, velocity zero) and
    /// writes the transform. False when no mesh is near.
    bool Warp(Vector3 position);
    /// True when the agent has a place on the mesh.
    bool IsOnNavMesh() const;
    /// [Units: m] the agent's own position on the mesh surface (no baseOffset).
    Vector3 NextPosition() const { return m_position; }

    static void Reflect(Reflector& r);

protected:
    void OnComponentEnable() override;
    void OnComponentDisable() override;

private:
    friend class NavMeshWorld;
    struct Corridor;

    NavMeshWorld* System() const;
    /// Reads the transform and brings the corridor to it; false when not on a mesh.
    bool SyncFromTransform(NavMeshWorld& nav);
    /// Finds the mesh near `point` (within `extents`); false (and off the mesh) when none.
    bool Locate(NavMeshWorld& nav, Vector3 point, Vector3 extents);
    /// Places the agent after a jump or a new mesh, searching wide; warns once when nothing is near.
    bool Place(NavMeshWorld& nav, Vector3 point);
    bool Plan(NavMeshWorld& nav, Vector3 target);
    /// Remaining distance along the corridor; sets the next corner to steer for.
    float MeasureCorridor(NavMeshWorld& nav);
    void Arrive();
    // The navigation step: Prepare (read the transform, choose a velocity) for every agent,
    // Drive (hand it to the crowd), the crowd's update, then Finish (follow it, write back).
    void Prepare(NavMeshWorld& nav, float dt);
    void Drive(NavMeshWorld& nav);
    void Finish(NavMeshWorld& nav, float dt);
    void WriteTransform(float dt);

    std::unique_ptr<Corridor> m_corridor;
    Vector3 m_destination;
    Vector3 m_position;
    Vector3 m_lastWritten;
    Vector3 m_velocity;
    Vector3 m_desiredVelocity;
    Vector3 m_wanted;       // this step's velocity before avoidance
    Vector3 m_steer;        // next corner of the path
    Vector3 m_failedAt;     // where placement last found no mesh
    float m_remaining = 0.f;
    float m_bestRemaining = 0.f;
    float m_stallTime = 0.f;
    uint32_t m_generation = 0;
    int m_plannedMask = -1;
    int m_crowdSlot = -1;
    bool m_located = false;
    bool m_placementFailed = false;
    bool m_warnedOffMesh = false;
    bool m_steerIsEnd = false;
    bool m_hasPath = false;
    bool m_registered = false;
};

}  // namespace eng
