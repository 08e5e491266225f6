/*
 * Walks an agent along a Detour path corridor while a shared crowd decides its actual motion. A
 * step runs Prepare, Drive and Finish in that order: Prepare takes in outside transform changes
 * and picks the wanted velocity, Drive hands it to the crowd, and Finish takes back the crowd's
 * position, checks for arrival and writes the transform. m_wanted carries the choice between them.
 * Polygon references hold for one mesh generation only, so a new mesh makes the agent find its
 * place and plan again.
 */
#include "engine/navigation/NavAgent.h"

#include <cmath>

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourPathCorridor.h>
#include <spdlog/spdlog.h>

#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Reflector.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/navigation/NavCrowd.h"
#include "engine/navigation/NavMeshWorld.h"

namespace eng {
namespace {

// Corners looked up at a time; MeasureCorridor estimates whatever lies beyond them.
constexpr int kMaxCorners = 4;
constexpr float kArriveEpsilon = 1e-3f;     // [m] left to go that counts as arrived
constexpr float kMovedEpsilonSq = 1e-6f;    // [m²] a transform change smaller than 1 mm is our own write
constexpr float kSlideLimit = 1.f;          // [m] external moves up to this slide along the mesh; longer ones re-plan
constexpr float kHeldGoalRadii = 4.f;       // an agent this many radii from its stopping point may find it taken
constexpr float kHeldGoalSeconds = 1.f;     // [s] without getting closer there counts as arrival
constexpr float kProgress = 0.01f;          // [m] getting closer by less is standing still

Vector3 ToVector(const float* p) { return {p[0], p[1], p[2]}; }

}  // namespace

// Detour state and work buffers of one agent. The filter has to match areaMask, and m_plannedMask
// remembers the mask it was last built from.
struct NavAgent::Corridor {
    Corridor() { corridor.init(NavMeshWorld::MaxPathPolygons); }
    dtPathCorridor corridor;
    dtQueryFilter filter;
    // Three floats per corner, so corner i starts at 3 * i.
    float corners[3 * kMaxCorners];
    unsigned char flags[kMaxCorners];
    dtPolyRef polys[kMaxCorners];
    dtPolyRef path[NavMeshWorld::MaxPathPolygons];
};

NavAgent::NavAgent() : m_corridor(std::make_unique<Corridor>()) {}
// Defined after Corridor is complete, which the owning pointer's deleter needs.
NavAgent::~NavAgent() = default;

void NavAgent::Reflect(Reflector& r) {
    // Only settings are registered; path, velocity and place on the mesh are run state.
    r.Field("moveTransform", &NavAgent::moveTransform)
        .Field("rotateTransform", &NavAgent::rotateTransform)
        .Field("isStopped", &NavAgent::isStopped)
        .Field("speed", &NavAgent::speed)
        .Field("acceleration", &NavAgent::acceleration)
        .Field("angularSpeed", &NavAgent::angularSpeed)
        .Field("stoppingDistance", &NavAgent::stoppingDistance)
        .Field("radius", &NavAgent::radius)
        .Field("height", &NavAgent::height)
        .Field("baseOffset", &NavAgent::baseOffset)
        .Field("areaMask", &NavAgent::areaMask);
}

NavMeshWorld* NavAgent::System() const { return GetWorld().GetSystem<NavMeshWorld>(); }

void NavAgent::OnComponentEnable() {
    Behaviour::OnComponentEnable();
    if (NavMeshWorld* nav = System()) nav->AddAgent(*this);
}

void NavAgent::OnComponentDisable() {
    if (NavMeshWorld* nav = System()) nav->RemoveAgent(*this);  // leaves the crowd too
    Behaviour::OnComponentDisable();
}

bool NavAgent::IsOnNavMesh() const {
    const NavMeshWorld* nav = System();
    // A place found on an earlier mesh generation does not count.
    return m_located && nav && nav->HasMesh() && m_generation == nav->MeshGeneration();
}

// Finds the nearest allowed polygon and restarts the corridor there. This discards the corridor's
// path but leaves m_hasPath alone, so callers must plan again or call ResetPath.
bool NavAgent::Locate(NavMeshWorld& nav, Vector3 point, Vector3 extents) {
    m_located = false;
    if (!nav.HasMesh()) return false;
    Corridor& c = *m_corridor;
    NavMeshWorld::ConfigureFilter(c.filter, areaMask);
    m_plannedMask = areaMask;
    dtPolyRef ref = 0;
    Vector3 found;
    if (!nav.FindNearest(c.filter, point, extents, ref, found)) return false;
    const float nearest[3] = {found.x, found.y, found.z};
    c.corridor.reset(ref, nearest);
    m_position = found;
    m_generation = nav.MeshGeneration();
    m_located = true;
    m_placementFailed = false;
    m_warnedOffMesh = false;
    return true;
}

bool NavAgent::Place(NavMeshWorld& nav, Vector3 point) {
    if (Locate(nav, point, nav.searchExtents) || Locate(nav, point, nav.placementExtents)) return true;
    // Nothing near: stay put without a path, and try again only once moved or on a new mesh.
    nav.LeaveCrowd(*this);
    m_placementFailed = true;
    m_failedAt = point;
    // Storing the generation keeps this failure from looking like a mesh change at the next sync.
    m_generation = nav.MeshGeneration();
    m_hasPath = false;
    m_remaining = 0.f;
    m_velocity = m_desiredVelocity = {};
    if (!m_warnedOffMesh)
        spdlog::warn("Navigation agent '{}' at ({:.2f}, {:.2f}, {:.2f}) has no navigation mesh within reach; it "
                     "stays where it is without a path",
                     GetName(), point.x, point.y, point.z);
    // Cleared only when Locate succeeds, so a stranded agent warns once even if it is moved about.
    m_warnedOffMesh = true;
    return false;
}

// Brings the agent in line with the transform and the mesh; returns whether it has a place on the
// mesh. Prepare and SetDestination rely on this before they use the corridor.
bool NavAgent::SyncFromTransform(NavMeshWorld& nav) {
    if (!nav.HasMesh()) {
        // No mesh, no path: a caller waiting for arrival must not wait for ever.
        m_located = false;
        m_hasPath = false;
        m_remaining = 0.f;
        return false;
    }
    const bool meshChanged = m_generation != nav.MeshGeneration();
    if (m_located && !meshChanged && !moveTransform) return true;  // simulated apart from the transform

    // The transform sits baseOffset above the surface point the agent works with.
    const Vector3 seen = GetTransform().GetPosition() - Vector3{0.f, baseOffset, 0.f};
    if (m_located && !meshChanged) {
        const Vector3 moved = seen - m_lastWritten;
        if (moved.SqrMagnitude() <= kMovedEpsilonSq) return true;
        // Height is left out of the limit: a shift of (0.3, 0, 0.4) is 0.5 m and slides, (2, 0, 0)
        // re-plans, and a lift straight up counts as 0 and slides.
        const Vector3 flat{moved.x, 0.f, moved.z};
        if (flat.Magnitude() <= kSlideLimit) {
            // Nudged (physics, a script): follow it along the surface.
            Corridor& c = *m_corridor;
            const float p[3] = {seen.x, seen.y, seen.z};
            c.corridor.movePosition(p, nav.DetourQuery(), &c.filter);
            // The corridor keeps to the surface, so the point reached can differ from the one
            // asked for.
            m_position = ToVector(c.corridor.getPos());
            float h = 0.f;
            if (dtStatusSucceed(nav.DetourQuery()->getPolyHeight(c.corridor.getFirstPoly(), c.corridor.getPos(), &h)))
                m_position.y = h;
            // Stores the seen point, not the corrected one, so the same nudge is not taken as a
            // new move next time.
            m_lastWritten = seen;
            if (m_hasPath) m_remaining = MeasureCorridor(nav);
            return true;
        }
    }
    if (!m_located && !meshChanged && m_placementFailed && seen == m_failedAt) return false;  // tried here already
    // Teleported, new mesh, or never placed: find the mesh again and re-plan.
    if (!Place(nav, seen)) return false;
    m_lastWritten = seen;
    // A failed plan only drops the path; the agent is on the mesh, so the sync still succeeds.
    if (m_hasPath) Plan(nav, m_destination);
    return true;
}

// Replaces the path with one to the mesh point nearest the target. Each failure goes through
// ResetPath, so an earlier path does not survive a failed plan.
bool NavAgent::Plan(NavMeshWorld& nav, Vector3 target) {
    Corridor& c = *m_corridor;
    dtNavMeshQuery& query = *nav.DetourQuery();
    NavMeshWorld::ConfigureFilter(c.filter, areaMask);
    m_plannedMask = areaMask;
    // A changed mask can forbid the polygon the agent stands on; it then moves to the nearest
    // allowed one.
    if (!query.isValidPolyRef(c.corridor.getFirstPoly(), &c.filter) && !Locate(nav, m_position, nav.searchExtents)) {
        ResetPath();
        return false;
    }
    dtPolyRef endRef = 0;
    Vector3 snapped;
    int count = 0;
    // Read after the check above, since Locate may have changed the first polygon.
    const dtPolyRef startRef = c.corridor.getFirstPoly();
    if (!nav.FindNearest(c.filter, target, nav.searchExtents, endRef, snapped)) {
        ResetPath();
        return false;
    }
    const float end[3] = {snapped.x, snapped.y, snapped.z};
    if (dtStatusFailed(query.findPath(startRef, endRef, c.corridor.getPos(), end, &c.filter, c.path, &count,
                                      NavMeshWorld::MaxPathPolygons)) ||
        count == 0) {
        ResetPath();
        return false;
    }
    m_destination = ToVector(end);
    float goal[3] = {end[0], end[1], end[2]};
    // When the end cannot be reached, the corridor stops at the closest point of the last polygon.
    // m_destination keeps the full target, so a later re-plan tries for it again.
    if (c.path[count - 1] != endRef) query.closestPointOnPoly(c.path[count - 1], end, goal, nullptr);  // partial
    c.corridor.setCorridor(goal, c.path, count);
    m_hasPath = true;
    m_remaining = MeasureCorridor(nav);
    // A new path starts the standing-still watch afresh.
    m_bestRemaining = m_remaining;
    m_stallTime = 0.f;
    return true;
}

// Returns the distance left and also sets m_steer, the next point to head for, and m_steerIsEnd.
// With a corner 3 m away and the end 4 m past it, the result is 7.
float NavAgent::MeasureCorridor(NavMeshWorld& nav) {
    Corridor& c = *m_corridor;
    const int n = c.corridor.findCorners(c.corners, c.flags, c.polys, kMaxCorners, nav.DetourQuery(), &c.filter);
    const Vector3 target = ToVector(c.corridor.getTarget());
    if (n == 0) {  // within a centimetre of the end
        m_steer = target;
        m_steerIsEnd = true;
        return Vector3::Distance(m_position, target);
    }
    m_steer = ToVector(c.corners);
    m_steerIsEnd = (c.flags[0] & DT_STRAIGHTPATH_END) != 0;
    float length = Vector3::Distance(m_position, m_steer);
    for (int i = 1; i < n; ++i) length += Vector3::Distance(ToVector(c.corners + 3 * (i - 1)), ToVector(c.corners + 3 * i));
    // If the corners found stop short of the end, the rest is counted as a straight line, so the
    // result can be less than the true path length.
    if (!(c.flags[n - 1] & DT_STRAIGHTPATH_END)) length += Vector3::Distance(ToVector(c.corners + 3 * (n - 1)), target);
    return length;
}

bool NavAgent::SetDestination(Vector3 target) {
    NavMeshWorld* nav = System();
    // The order matters: the mesh must exist before the agent can be synced to it. Failure also
    // drops any earlier path.
    if (!IsLive() || !nav || !nav->EnsureMesh() || !SyncFromTransform(*nav)) {
        ResetPath();
        return false;
    }
    if (!m_registered) nav->AddAgent(*this);
    return Plan(*nav, target);
}

// Drops the path but keeps m_velocity, so an agent in the crowd slows under its acceleration
// limit; Warp clears the velocity itself.
void NavAgent::ResetPath() {
    m_hasPath = false;
    m_remaining = 0.f;
    m_desiredVelocity = {};
    if (m_located) {
        float pos[3] = {m_position.x, m_position.y, m_position.z};
        // Cuts the corridor down to the polygon underfoot, which is meaningful only while the
        // agent is located.
        m_corridor->corridor.reset(m_corridor->corridor.getFirstPoly(), pos);
    }
}

void NavAgent::Arrive() {
    m_hasPath = false;
    // m_wanted is cleared too, because Prepare copies it to m_desiredVelocity right after
    // arriving.
    m_velocity = m_desiredVelocity = m_wanted = {};
}

bool NavAgent::Warp(Vector3 position) {
    NavMeshWorld* nav = System();
    if (!nav || !nav->EnsureMesh() || !Locate(*nav, position - Vector3{0.f, baseOffset, 0.f}, nav->searchExtents))
        return false;
    ResetPath();
    m_velocity = {};
    const bool keep = moveTransform;
    // Forced on because WriteTransform would otherwise skip the position. It also updates
    // m_lastWritten, so the next sync does not take the warp for an outside move; the zero time
    // step leaves the rotation alone.
    moveTransform = true;
    WriteTransform(0.f);
    moveTransform = keep;
    return true;
}

void NavAgent::Prepare(NavMeshWorld& nav, float dt) {
    m_wanted = {};
    if (!SyncFromTransform(nav)) {
        m_velocity = m_desiredVelocity = {};
        return;
    }
    if (areaMask != m_plannedMask) {  // a door opened or closed
        if (m_hasPath) {
            Plan(nav, m_destination);
        } else {
            // Without a path there is nothing to re-plan, but sliding and crowd moves still use
            // the filter.
            NavMeshWorld::ConfigureFilter(m_corridor->filter, areaMask);
            m_plannedMask = areaMask;
        }
    }
    if (m_hasPath) {
        const float toGo = m_remaining - stoppingDistance;  // along the path to the stopping point
        if (toGo <= kArriveEpsilon) {
            Arrive();
        } else if (!isStopped) {
            // Brake so that the stopping point is reached at rest, landing on it in the last step.
            float v = math::Min(speed, std::sqrt(2.f * math::Max(acceleration, 0.f) * toGo));
            // With acceleration 8, 0.0025 m to go and a step of 0.02 s, the cap of 0.2 m/s would
            // cover 0.004 m, so v becomes 0.0025 / 0.02 = 0.125.
            if (m_steerIsEnd && dt > 0.f && v * dt >= toGo) v = toGo / dt;
            m_wanted = (m_steer - m_position).Normalized() * v;
        }
    }
    m_desiredVelocity = m_wanted;
    // Joining waits until the sync has succeeded, so the agent enters with a valid place.
    if (m_crowdSlot < 0) nav.JoinCrowd(*this);
}

void NavAgent::Drive(NavMeshWorld& nav) {
    if (m_crowdSlot < 0 || !m_located) return;
    NavCrowd& crowd = nav.Crowd();
    NavCrowd::Params params;
    params.radius = radius;
    params.height = height;
    params.maxAcceleration = acceleration;
    params.areaMask = areaMask;
    // Avoidance is requested only for an agent that wants to move and would hit something on the
    // way.
    params.avoid = m_wanted.SqrMagnitude() > 0.f && crowd.OnCollisionCourse(m_crowdSlot, m_wanted);
    // The agent's own position and velocity go in each time, so nudges and warps reach the crowd.
    crowd.Drive(m_crowdSlot, m_corridor->corridor.getFirstPoly(), m_position, m_velocity, m_wanted, params);
}

void NavAgent::Finish(NavMeshWorld& nav, float dt) {
    if (m_crowdSlot < 0 || !m_located) return;
    const NavCrowd& crowd = nav.Crowd();
    Corridor& c = *m_corridor;
    m_velocity = crowd.Velocity(m_crowdSlot);
    m_desiredVelocity = crowd.SteeredVelocity(m_crowdSlot);
    const Vector3 next = crowd.Position(m_crowdSlot);
    if (next != m_position) {
        const float p[3] = {next.x, next.y, next.z};
        // Moving through the corridor keeps the agent on the surface and updates the path's first
        // polygon as it advances.
        c.corridor.movePosition(p, nav.DetourQuery(), &c.filter);
        m_position = ToVector(c.corridor.getPos());
        float h = 0.f;
        if (dtStatusSucceed(nav.DetourQuery()->getPolyHeight(c.corridor.getFirstPoly(), c.corridor.getPos(), &h)))
            m_position.y = h;
    }
    if (m_hasPath) {
        // Measured after the move, since the arrival tests below need the new distance and
        // steering point.
        m_remaining = MeasureCorridor(nav);
        const float toGo = m_remaining - stoppingDistance;
        // The crowd's acceleration limit can carry the last step a little past the end; turning
        // back for those centimetres would spin the unit round at every arrival.
        const bool passedEnd = m_steerIsEnd && m_wanted.SqrMagnitude() > 0.f &&
                               Vector3::Dot(m_steer - m_position, m_wanted) <= 0.f;
        if (toGo <= kArriveEpsilon || passedEnd) {
            Arrive();
        } else if (!isStopped && toGo < kHeldGoalRadii * radius + kProgress) {
            // Near the end but not getting closer: someone stands on it.
            if (m_remaining < m_bestRemaining - kProgress) {
                // Progress is judged against the best distance so far: from a best of 1.50 m, only
                // less than 1.49 m restarts the timer, so swaying back and forth does not.
                m_bestRemaining = m_remaining;
                m_stallTime = 0.f;
            } else if ((m_stallTime += dt) >= kHeldGoalSeconds) {
                Arrive();
            }
        } else {
            // Far from the end, or while isStopped is set, the watch is kept fresh, so a
            // deliberate halt never builds up to an arrival.
            m_bestRemaining = m_remaining;
            m_stallTime = 0.f;
        }
    }
    // Runs without a path too, so an idle agent pushed by the crowd still moves its transform.
    WriteTransform(dt);
}

void NavAgent::WriteTransform(float dt) {
    Transform& t = GetTransform();
    if (moveTransform) {
        t.SetPosition(m_position + Vector3{0.f, baseOffset, 0.f});
        // Read back instead of reusing m_position, so rounding inside the transform is not
        // mistaken for an outside move.
        m_lastWritten = t.GetPosition() - Vector3{0.f, baseOffset, 0.f};
    }
    const Vector3 flat{m_velocity.x, 0.f, m_velocity.z};
    // The squared limit means 0.01 m/s; below that the direction is too uncertain to face.
    if (rotateTransform && dt > 0.f && flat.SqrMagnitude() > 1e-4f) {
        const Quaternion facing = Quaternion::LookRotation(flat, Vector3::Up());
        t.SetRotation(Quaternion::RotateTowards(t.GetRotation(), facing, angularSpeed * dt));
    }
}

}  // namespace eng
