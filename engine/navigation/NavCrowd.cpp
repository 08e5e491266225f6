/*
 * Wraps one Detour crowd so that path-following agents can be steered around each other and pushed
 * apart. A step runs Drive for the agents, then Update, then the getters, because Update rebuilds
 * the neighbour lists and velocities that the getters, OnCollisionCourse and Separate read. Slots
 * index the crowd's agent array and last until Reset replaces the crowd. Area masks are shared
 * through a small table of query filters, which FilterFor fills on demand and reclaims once it is
 * full.
 */
#include "engine/navigation/NavCrowd.h"

#include <cmath>

#include <DetourCrowd.h>
#include <spdlog/spdlog.h>

#include "engine/navigation/NavMeshWorld.h"

namespace eng {
namespace {

// The mask and used arrays in the class are declared with a literal 16, so this constant must not
// exceed that.
constexpr int kFilters = DT_CROWD_MAX_QUERY_FILTER_TYPE;
constexpr int kSeparationIterations = 8;
constexpr float kContactMargin = 0.1f;  // [m] passing closer than this counts as touching

void Copy(float* out, Vector3 v) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}

}  // namespace

NavCrowd::NavCrowd() = default;

void NavCrowd::ConfigureAvoidance(dtObstacleAvoidanceParams& params) {
    params.adaptiveDivs = 7;
    params.adaptiveRings = 2;
    params.adaptiveDepth = 3;
}

NavCrowd::~NavCrowd() { dtFreeCrowd(m_crowd); }

// The old crowd goes first, so a failure at any later point leaves no crowd and zero capacity, and
// Update and Add then do nothing. The filter table is cleared too, because a new crowd's filters
// no longer carry the masks configured on the old one.
bool NavCrowd::Reset(dtNavMesh* mesh, float maxAgentRadius, int capacity) {
    dtFreeCrowd(m_crowd);
    m_crowd = nullptr;
    m_capacity = 0;
    for (bool& used : m_filterUsed) used = false;
    if (!mesh || capacity < 1) return false;
    m_crowd = dtAllocCrowd();
    if (!m_crowd || !m_crowd->init(capacity, maxAgentRadius > 0.f ? maxAgentRadius : 0.5f, mesh)) {
        dtFreeCrowd(m_crowd);
        m_crowd = nullptr;
        return false;
    }
    // Changes a copy of parameter set 0, which keeps Detour's other values. ApplyParams points
    // every agent at this same set.
    dtObstacleAvoidanceParams avoidance = *m_crowd->getObstacleAvoidanceParams(0);
    ConfigureAvoidance(avoidance);
    m_crowd->setObstacleAvoidanceParams(0, &avoidance);
    m_capacity = capacity;
    return true;
}

// Returns the filter already set up for the mask, else configures a free one. An exact match must
// be looked for first, or agents sharing a mask would use up the table.
unsigned char NavCrowd::FilterFor(int areaMask) {
    for (int i = 0; i < kFilters; ++i)
        if (m_filterUsed[i] && m_filterMasks[i] == areaMask) return static_cast<unsigned char>(i);
    int free = -1;
    for (int i = 0; i < kFilters && free < 0; ++i)
        if (!m_filterUsed[i]) free = i;
    if (free < 0) {
        // All sixteen taken: free the filters no agent uses any more.
        bool inUse[kFilters] = {};
        // Usage is not counted as agents come and go; it is recomputed here from the active
        // agents, so a filter left behind by Remove or a mask change stays taken until the table
        // is full.
        for (int i = 0; i < m_capacity; ++i)
            if (const dtCrowdAgent* agent = m_crowd->getAgent(i); agent && agent->active)
                inUse[agent->params.queryFilterType] = true;
        for (int i = 0; i < kFilters; ++i) m_filterUsed[i] = inUse[i];
        for (int i = 0; i < kFilters && free < 0; ++i)
            if (!m_filterUsed[i]) free = i;
    }
    if (free < 0) {
        // Sixteen masks at once: walk with one that allows no more than this mask does.
        if (!m_warnedFilters)
            spdlog::warn("Navigation agents use more than {} area masks at once; some walk fewer areas", kFilters);
        m_warnedFilters = true;
        // A filter fits when it has no bit outside the requested mask: for 0111, a filter of 0011
        // fits, while 1001 does not because of its top bit.
        for (int i = 0; i < kFilters; ++i)
            if ((m_filterMasks[i] & ~areaMask) == 0) return static_cast<unsigned char>(i);
        return 0;
    }
    m_filterUsed[free] = true;
    m_filterMasks[free] = areaMask;
    NavMeshWorld::ConfigureFilter(*m_crowd->getEditableFilter(free), areaMask);
    return static_cast<unsigned char>(free);
}

// The filter is chosen before addAgent, since Detour uses it to find the polygon under the
// position. ApplyParams then clamps the sizes and fills in the remaining parameters.
int NavCrowd::Add(Vector3 position, const Params& params) {
    if (!m_crowd) return -1;
    dtCrowdAgentParams p{};
    p.radius = params.radius;
    p.height = params.height;
    p.queryFilterType = FilterFor(params.areaMask);
    float pos[3];
    Copy(pos, position);
    const int slot = m_crowd->addAgent(pos, &p);
    if (slot >= 0) ApplyParams(slot, params);
    return slot;
}

void NavCrowd::Remove(int slot) {
    if (m_crowd && slot >= 0 && slot < m_capacity) m_crowd->removeAgent(slot);
}

// Writes straight into the live agent, so changed values count from the next Update. Negative
// sizes are clamped. With a radius of 0.5 the query range is 0.5 * 12 + 0.5 = 6.5 m.
void NavCrowd::ApplyParams(int slot, const Params& params) {
    dtCrowdAgent& agent = *m_crowd->getEditableAgent(slot);
    dtCrowdAgentParams& p = agent.params;
    p.radius = params.radius > 0.f ? params.radius : 0.f;
    p.height = params.height > 0.f ? params.height : 0.01f;
    p.maxAcceleration = params.maxAcceleration > 0.f ? params.maxAcceleration : 0.f;
    p.collisionQueryRange = p.radius * QueryRangeRadii + 0.5f;
    p.pathOptimizationRange = p.collisionQueryRange;
    p.separationWeight = 0.f;
    p.updateFlags = params.avoid ? DT_CROWD_OBSTACLE_AVOIDANCE : 0;
    p.obstacleAvoidanceType = 0;
    // An agent given a substitute filter fails this comparison on each call, so it asks again
    // every step and gets its exact mask once a filter is free.
    if (!m_filterUsed[p.queryFilterType] || m_filterMasks[p.queryFilterType] != params.areaMask)
        p.queryFilterType = FilterFor(params.areaMask);
}

// Overwrites the crowd's idea of the agent before each Update. The velocity passed in is the
// starting point from which Detour limits the change by maxAcceleration, and the walking state is
// restored because Separate skips agents in any other state.
void NavCrowd::Drive(int slot, dtPolyRef poly, Vector3 position, Vector3 velocity, Vector3 desired,
                     const Params& params) {
    ApplyParams(slot, params);
    dtCrowdAgent& agent = *m_crowd->getEditableAgent(slot);
    agent.params.maxSpeed = desired.Magnitude();
    float pos[3], want[3];
    Copy(pos, position);
    Copy(want, desired);
    // The agent's own corridor is the truth about where it is; the crowd's follows it.
    agent.corridor.reset(poly, pos);
    Copy(agent.npos, position);
    Copy(agent.vel, velocity);
    agent.state = DT_CROWDAGENT_STATE_WALKING;
    m_crowd->requestMoveVelocity(slot, want);
}

void NavCrowd::Update(float dt) {
    // Written as a negated comparison so that a NaN step is refused along with zero and negative
    // ones.
    if (!m_crowd || !(dt > 0.f)) return;
    m_crowd->update(dt, nullptr);
    Separate();
}

void NavCrowd::Separate() {
    // The crowd resolves contacts with averaged, damped pushes, which leaves agents in a dense
    // pack overlapping; a few full pushes over the same neighbour lists settle them. The
    // agents' corridors then keep the result on the mesh.
    for (int iteration = 0; iteration < kSeparationIterations; ++iteration) {
        for (int i = 0; i < m_capacity; ++i) {
            dtCrowdAgent& a = *m_crowd->getEditableAgent(i);
            // Cleared before the skip below, so inactive slots add zero in the second loop. Pushes
            // are gathered for everyone first and applied afterwards, which keeps the result
            // independent of slot order.
            a.disp[0] = a.disp[1] = a.disp[2] = 0.f;
            if (!a.active || a.state != DT_CROWDAGENT_STATE_WALKING) continue;
            for (int n = 0; n < a.nneis; ++n) {
                const dtCrowdAgent& b = *m_crowd->getAgent(a.neis[n].idx);
                const float dx = a.npos[0] - b.npos[0];
                const float dz = a.npos[2] - b.npos[2];
                const float reach = a.params.radius + b.params.radius;
                const float distSq = dx * dx + dz * dz;
                if (distSq >= reach * reach || distSq < 1e-8f) continue;  // apart, or exactly on top (the crowd splits those)
                const float dist = std::sqrt(distSq);
                // Each agent takes half the overlap. With radii of 0.5 and a distance of 0.8, push
                // is 0.5 * 0.2 / 0.8 = 0.125, so each moves 0.1 m and the pair ends 1.0 m apart if
                // each lists the other. Height is left alone.
                const float push = 0.5f * (reach - dist) / dist;
                a.disp[0] += dx * push;
                a.disp[2] += dz * push;
            }
        }
        for (int i = 0; i < m_capacity; ++i) {
            dtCrowdAgent& a = *m_crowd->getEditableAgent(i);
            a.npos[0] += a.disp[0];
            a.npos[2] += a.disp[2];
        }
    }
}

Vector3 NavCrowd::Position(int slot) const {
    const float* p = m_crowd->getAgent(slot)->npos;
    return {p[0], p[1], p[2]};
}

Vector3 NavCrowd::Velocity(int slot) const {
    const float* v = m_crowd->getAgent(slot)->vel;
    return {v[0], v[1], v[2]};
}

// Reads the velocity before the acceleration limit, whereas Velocity returns the one after it.
Vector3 NavCrowd::SteeredVelocity(int slot) const {
    const float* v = m_crowd->getAgent(slot)->nvel;
    return {v[0], v[1], v[2]};
}

int NavCrowd::NeighbourCount(int slot) const { return m_crowd->getAgent(slot)->nneis; }

// Solves for the time t at which the distance between the two equals reach, taking the smaller
// root of vv*t² - 2*pv*t + c = 0. For a standing neighbour 3 m ahead, radii of 0.5 and a speed of
// 2 m/s, reach is 1.1, c is 7.79 and disc is 4.84, giving t = (6 - 2.2) / 4 = 0.95 s.
bool NavCrowd::OnCollisionCourse(dtCrowd& crowd, int slot, Vector3 velocity) {
    const dtCrowdAgent& a = *crowd.getAgent(slot);
    const float horizon = crowd.getObstacleAvoidanceParams(a.params.obstacleAvoidanceType)->horizTime;
    for (int n = 0; n < a.nneis; ++n) {
        const dtCrowdAgent& b = *crowd.getAgent(a.neis[n].idx);
        // Relative position and velocity in the ground plane; contact at distance `reach`.
        const float px = b.npos[0] - a.npos[0], pz = b.npos[2] - a.npos[2];
        const float vx = velocity.x - b.vel[0], vz = velocity.z - b.vel[2];
        const float reach = a.params.radius + b.params.radius + kContactMargin;
        const float c = px * px + pz * pz - reach * reach;
        if (c <= 0.f) return true;  // touching already
        const float vv = vx * vx + vz * vz;
        const float pv = px * vx + pz * vz;
        if (pv <= 0.f || vv < 1e-8f) continue;  // not closing in
        const float disc = pv * pv - vv * c;
        // A negative disc means the paths pass without contact, and it must be ruled out before
        // the square root.
        if (disc >= 0.f && (pv - std::sqrt(disc)) / vv <= horizon) return true;
    }
    return false;
}

}  // namespace eng
