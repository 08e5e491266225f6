#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Vector3.h"

namespace eng {

class NavMeshWorld;
class Reflector;

/// A unit that walks the navigation mesh of its world's NavMeshWorld.
///
/// Contract
///   - SetDestination plans the whole path at once: HasPath() is true as soon as it returns
///     true, and turns false in the navigation step where the remaining distance reaches
///     stoppingDistance (or on ResetPath / Warp). An unreachable destination gives a partial
///     path to the closest reachable point, which then counts as arrival.
///   - Each navigation step first reads the transform: if something else moved it (physics,
///     a teleport), the agent continues from there (re-planning after a jump). It then moves
///     and writes the position (moveTransform) and the yaw (rotateTransform) back.
///   - isStopped keeps the path but brakes to a standstill; clearing it resumes.
///   - Disabling the agent takes it out of the navigation step; its path is kept.
/// Speeds are capped by `speed`, changed by at most `acceleration`, and the agent brakes to
/// arrive exactly at its stopping point. There is no avoidance between agents.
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
    float radius = 0.5f;           ///< [Units: m] for game code; the mesh is eroded by the build settings
    float height = 2.f;            ///< [Units: m] for game code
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
    /// [Units: m/s] the velocity the agent steers for this step (zero when stopped or arrived).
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
    bool Locate(NavMeshWorld& nav, Vector3 point);
    bool Plan(NavMeshWorld& nav, Vector3 target);
    /// Remaining distance along the corridor and the next corner to steer for.
    float MeasureCorridor(NavMeshWorld& nav, Vector3& steer, bool& steerIsEnd);
    void Step(NavMeshWorld& nav, float dt);
    void WriteTransform(float dt);

    std::unique_ptr<Corridor> m_corridor;
    Vector3 m_destination;
    Vector3 m_position;
    Vector3 m_lastWritten;
    Vector3 m_velocity;
    Vector3 m_desiredVelocity;
    float m_remaining = 0.f;
    uint32_t m_generation = 0;
    int m_plannedMask = -1;
    bool m_located = false;
    bool m_hasPath = false;
    bool m_registered = false;
};

}  // namespace eng
