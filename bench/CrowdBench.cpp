// N agents on one yard sized for N: a floor with pillars and walls on a 16 m lattice whose side
// grows with the square root of N, so the agents' density (one per 64 m², the 80 x 80 m yard at
// N = 100) and hence each agent's neighbourhood is the same at every N; one navmesh per run.
// Half walk back and forth between two patrol points 10 m apart, half chase points circling
// their pack's home in packs of eight, re-targeting every ten frames (a tenth of them each
// frame). One frame of the agent layer (SetDestination calls, then the world's step:
// NavMeshWorld moving every NavAgent through its crowd) is timed against the same frame driven
// straight on Detour (a dtCrowd given the same agents, targets and avoidance rule), interleaved
// in the same run. Counters: ns_per_agent, ratio_vs_detour, allocs_per_frame once every path
// exists, and at N = 300 ratio_300_vs_10 (cost per agent at 300 over cost per agent at 10, a
// small yard stepped in the same loop) with the same figure for the raw crowd beside it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include "bench/AllocCounter.h"
#include "bench/BenchTiming.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavCrowd.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/navigation/NavMeshWorld.h"

namespace {

using eng::Vector3;

constexpr float kFrame = 1.f / 60.f;
constexpr int kWarmUpFrames = 90;
constexpr int kRetargetFrames = 10;
constexpr int kPackSize = 8;
constexpr float kRadius = 0.5f;
constexpr float kSpeed = 3.5f;
constexpr float kAcceleration = 8.f;
constexpr float kChaseStop = 2.f;
constexpr float kAreaPerAgent = 64.f;  // m²
constexpr float kLattice = 16.f;
constexpr float kBeat = 10.f;

/// Side of the square yard for `agents` at the fixed density.
float YardSide(int agents) { return std::sqrt(kAreaPerAgent * static_cast<float>(agents)); }

void AddBox(Vector3 center, Vector3 size, int area) {
    auto* go = eng::GameObject::Create("Box");
    go->GetTransform().SetPosition(center);
    auto* source = go->AddComponent<eng::NavMeshSource>();
    source->size = size;
    source->area = area;
}

/// The floor, a 4 m pillar at every lattice cell's centre and a 10 m wall across every other
/// lattice corner, turning from one to the next; all clear of the rim by 4 m.
void BuildYard(float side) {
    const float half = side / 2.f;
    AddBox({0.f, -0.1f, 0.f}, {side, 0.2f, side}, 0);
    const int cells = static_cast<int>(std::floor(half / kLattice)) + 1;
    for (int i = -cells; i <= cells; ++i)
        for (int j = -cells; j <= cells; ++j) {
            const float x = kLattice * (static_cast<float>(i) + 0.5f), z = kLattice * (static_cast<float>(j) + 0.5f);
            if (std::abs(x) + 2.f <= half - 4.f && std::abs(z) + 2.f <= half - 4.f)
                AddBox({x, 1.f, z}, {4.f, 2.f, 4.f}, eng::NavMeshSource::NotWalkable);
            const float cx = kLattice * static_cast<float>(i), cz = kLattice * static_cast<float>(j);
            if ((i & 1) == 0 || (j & 1) == 0 || std::abs(cx) + 5.f > half - 4.f || std::abs(cz) + 5.f > half - 4.f) continue;
            const bool across = ((i + j) / 2 & 1) == 0;
            AddBox({cx, 1.f, cz}, across ? Vector3{10.f, 2.f, 1.f} : Vector3{1.f, 2.f, 10.f}, eng::NavMeshSource::NotWalkable);
        }
}

/// Where pack `pack` is chased at `time`: a point circling the pack's home, at a radius and
/// speed that differ from pack to pack, kept on the yard.
Vector3 ChasePoint(int pack, Vector3 home, float half, float time) {
    const float r = 4.f + 2.f * static_cast<float>(pack % 3);
    const float a = 0.7f * static_cast<float>(pack) + time * (0.5f + 0.1f * static_cast<float>(pack % 4));
    return {std::clamp(home.x + r * std::cos(a), -half + 2.f, half - 2.f), 0.f,
            std::clamp(home.z + r * std::sin(a), -half + 2.f, half - 2.f)};
}

/// What every agent does, shared by both drivers: agent i patrols when i is even, else chases.
struct Plan {
    std::vector<Vector3> spawn;
    std::vector<Vector3> far;  // the other patrol point
    std::vector<Vector3> home;  // per pack: the spawn of its first chaser
    float half = 0.f;           // half the yard's side
    Vector3 Chase(int i, float time) const { return ChasePoint(Pack(i), home[static_cast<std::size_t>(Pack(i))], half, time); }
    static bool Patrols(int i) { return i % 2 == 0; }
    static int Pack(int i) { return (i / 2) / kPackSize; }
    static bool Retargets(int i, int frame) { return (frame + i) % kRetargetFrames == 0; }
};

/// Spawn points spread evenly over a 2 m grid of the yard, skipping any not on the mesh.
Plan MakePlan(eng::NavMeshWorld& nav, int agents) {
    Plan plan;
    plan.half = YardSide(agents) / 2.f;
    const float edge = plan.half - 2.f;
    std::vector<Vector3> candidates;
    for (float x = -edge; x <= edge; x += 2.f)
        for (float z = -edge; z <= edge; z += 2.f) {
            eng::NavSample s;
            if (nav.SampleNearest({x, 0.f, z}, s, 0.2f, eng::NavMesh::AllAreas)) candidates.push_back(s.position);
        }
    // Block by block (32 m squares), so that the agents taken in turn, and so each pack, are neighbours.
    const auto block = [&](Vector3 p) {
        return std::pair{static_cast<int>((p.x + plan.half) / 32.f), static_cast<int>((p.z + plan.half) / 32.f)};
    };
    std::stable_sort(candidates.begin(), candidates.end(), [&](Vector3 a, Vector3 b) { return block(a) < block(b); });
    const std::size_t step = candidates.size() / static_cast<std::size_t>(agents);
    for (int i = 0; i < agents; ++i) {
        const Vector3 p = candidates[static_cast<std::size_t>(i) * step];
        plan.spawn.push_back(p);
        // A guard's beat: 10 m away in a direction that turns by the golden angle from agent to agent.
        const float a = 2.39996f * static_cast<float>(i);
        const Vector3 beat{std::clamp(p.x + kBeat * std::cos(a), -edge, edge), 0.f,
                           std::clamp(p.z + kBeat * std::sin(a), -edge, edge)};
        eng::NavSample s;
        nav.SampleNearest(beat, s, 3.f, eng::NavMesh::AllAreas);
        plan.far.push_back(s.hit ? s.position : p);
        if (!Plan::Patrols(i) && Plan::Pack(i) >= static_cast<int>(plan.home.size())) plan.home.push_back(p);
    }
    return plan;
}

std::string CacheFile(int agents) {
    const std::string name = "korvane_crowd_bench_" + std::to_string(agents) + ".navmesh";
    return (std::filesystem::temp_directory_path() / name).string();
}

/// The agent layer: a world with the yard's NavMeshWorld and one NavAgent per agent.
class Yard {
public:
    explicit Yard(int agents) {
        m_nav = &m_world.AddSystem<eng::NavMeshWorld>();
        m_nav->SetCacheFile(CacheFile(agents));  // each yard is built once, then loaded
        BuildYard(YardSide(agents));
        m_ok = m_nav->Build();
        if (!m_ok) return;
        m_plan = MakePlan(*m_nav, agents);
        for (int i = 0; i < agents; ++i) {
            auto* go = eng::GameObject::Create("Agent");
            go->GetTransform().SetPosition(m_plan.spawn[static_cast<std::size_t>(i)]);
            auto* agent = go->AddComponent<eng::NavAgent>();
            agent->rotateTransform = false;
            agent->radius = kRadius;
            agent->speed = kSpeed;
            agent->acceleration = kAcceleration;
            agent->stoppingDistance = Plan::Patrols(i) ? 0.f : kChaseStop;
            m_agents.push_back(agent);
            m_outbound.push_back(true);
        }
    }

    bool Ok() const { return m_ok; }
    eng::NavMeshWorld& Nav() { return *m_nav; }
    const Plan& GetPlan() const { return m_plan; }

    void Frame() {
        const float time = static_cast<float>(m_frame) * kFrame;
        for (std::size_t i = 0; i < m_agents.size(); ++i) {
            eng::NavAgent& agent = *m_agents[i];
            const int index = static_cast<int>(i);
            if (Plan::Patrols(index)) {
                if (agent.HasPath()) continue;
                if (m_frame > 0) ++arrivals;
                m_outbound[i] = !m_outbound[i];
                agent.SetDestination(m_outbound[i] ? m_plan.spawn[i] : m_plan.far[i]);
            } else if (Plan::Retargets(index, m_frame)) {
                agent.SetDestination(m_plan.Chase(index, time));
            }
        }
        m_world.Step(kFrame);
        for (const eng::NavAgent* agent : m_agents) moving += agent->Velocity().SqrMagnitude() > 0.01f ? 1 : 0;
        ++m_frame;
    }

    long arrivals = 0;
    long moving = 0;  // agent-frames in motion

private:
    eng::World m_world;
    eng::NavMeshWorld* m_nav = nullptr;
    Plan m_plan;
    std::vector<eng::NavAgent*> m_agents;
    std::vector<bool> m_outbound;
    int m_frame = 0;
    bool m_ok = false;
};

/// The same agents straight on Detour: a dtCrowd on the yard's mesh following its own paths,
/// with the same avoidance rule as the agent layer (sample velocities only while a neighbour is
/// on a collision course), arrival as the agent layer counts it, and the crowd's own path requests.
class RawCrowd {
public:
    RawCrowd(eng::NavMeshWorld& nav, const Plan& plan) : m_plan(plan) {
        m_crowd = dtAllocCrowd();
        // dtCrowd wants a mutable mesh but only reads it. Grid cells as NavMeshWorld sizes them.
        m_crowd->init(static_cast<int>(plan.spawn.size()), 2.f * kRadius, const_cast<dtNavMesh*>(nav.DetourMesh()));
        m_query = m_crowd->getNavMeshQuery();
        eng::NavMeshWorld::ConfigureFilter(*m_crowd->getEditableFilter(0), eng::NavMesh::AllAreas);
        dtObstacleAvoidanceParams avoidance = *m_crowd->getObstacleAvoidanceParams(0);
        eng::NavCrowd::ConfigureAvoidance(avoidance);
        m_crowd->setObstacleAvoidanceParams(0, &avoidance);
        m_extents[0] = nav.searchExtents.x;
        m_extents[1] = nav.searchExtents.y;
        m_extents[2] = nav.searchExtents.z;
        for (std::size_t i = 0; i < plan.spawn.size(); ++i) {
            dtCrowdAgentParams p = Params(static_cast<int>(i), false);
            const float at[3] = {plan.spawn[i].x, plan.spawn[i].y, plan.spawn[i].z};
            m_crowd->addAgent(at, &p);
            m_outbound.push_back(true);
            m_moving.push_back(false);
        }
    }
    ~RawCrowd() { dtFreeCrowd(m_crowd); }
    RawCrowd(const RawCrowd&) = delete;
    RawCrowd& operator=(const RawCrowd&) = delete;

    void Frame() {
        const float time = static_cast<float>(m_frame) * kFrame;
        for (std::size_t i = 0; i < m_plan.spawn.size(); ++i) {
            const int index = static_cast<int>(i);
            const dtCrowdAgent* ag = m_crowd->getAgent(index);
            if (m_moving[i] && Arrived(*ag, Plan::Patrols(index) ? 0.f : kChaseStop)) {
                m_crowd->resetMoveTarget(index);
                m_moving[i] = false;
            }
            if (Plan::Patrols(index)) {
                if (!m_moving[i]) {
                    if (m_frame > 0) ++arrivals;
                    m_outbound[i] = !m_outbound[i];
                    Target(index, m_outbound[i] ? m_plan.spawn[i] : m_plan.far[i]);
                }
            } else if (Plan::Retargets(index, m_frame)) {
                Target(index, m_plan.Chase(index, time));
            }
            const bool avoid =
                m_moving[i] && eng::NavCrowd::OnCollisionCourse(*m_crowd, index, {ag->dvel[0], ag->dvel[1], ag->dvel[2]});
            dtCrowdAgentParams p = Params(index, avoid);
            m_crowd->updateAgentParameters(index, &p);
        }
        m_crowd->update(kFrame, nullptr);
        for (std::size_t i = 0; i < m_plan.spawn.size(); ++i) {
            const float* v = m_crowd->getAgent(static_cast<int>(i))->vel;
            moving += v[0] * v[0] + v[1] * v[1] + v[2] * v[2] > 0.01f ? 1 : 0;
        }
        ++m_frame;
    }

    long arrivals = 0;
    long moving = 0;

private:
    static dtCrowdAgentParams Params(int index, bool avoid) {
        dtCrowdAgentParams p{};
        p.radius = kRadius;
        p.height = 2.f;
        p.maxAcceleration = kAcceleration;
        p.maxSpeed = kSpeed;
        p.collisionQueryRange = kRadius * eng::NavCrowd::QueryRangeRadii + 0.5f;
        p.pathOptimizationRange = p.collisionQueryRange;
        p.updateFlags = avoid ? DT_CROWD_OBSTACLE_AVOIDANCE : 0;
        p.queryFilterType = 0;
        (void)index;
        return p;
    }

    /// At the stopping point, measured along the crowd's corners as the agent layer does.
    static bool Arrived(const dtCrowdAgent& ag, float stop) {
        if (ag.targetState != DT_CROWDAGENT_TARGET_VALID) return false;
        if (ag.ncorners == 0) return true;
        float length = 0.f;
        const float* from = ag.npos;
        for (int c = 0; c < ag.ncorners; ++c) {
            const float* to = ag.cornerVerts + 3 * c;
            length += std::hypot(to[0] - from[0], to[2] - from[2]);
            from = to;
        }
        const bool endInSight = (ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END) != 0;
        return endInSight && length - stop <= 0.05f;
    }

    void Target(int index, Vector3 goal) {
        const float p[3] = {goal.x, goal.y, goal.z};
        dtPolyRef ref = 0;
        float nearest[3];
        m_query->findNearestPoly(p, m_extents, m_crowd->getFilter(0), &ref, nearest);
        if (ref && m_crowd->requestMoveTarget(index, ref, nearest)) m_moving[static_cast<std::size_t>(index)] = true;
    }

    dtCrowd* m_crowd = nullptr;
    const dtNavMeshQuery* m_query = nullptr;
    const Plan& m_plan;
    float m_extents[3] = {};
    std::vector<bool> m_outbound;
    std::vector<bool> m_moving;
    int m_frame = 0;
};

void BM_Crowd(benchmark::State& state) {
    const int agents = static_cast<int>(state.range(0));
    Yard yard(agents);
    if (!yard.Ok()) {
        state.SkipWithError("navigation mesh build failed");
        return;
    }
    RawCrowd raw(yard.Nav(), yard.GetPlan());
    // At 300 the small yard runs beside the large one, so that both see the same machine load.
    std::unique_ptr<Yard> small;
    std::unique_ptr<RawCrowd> smallRaw;
    if (agents == 300) {
        small = std::make_unique<Yard>(10);
        smallRaw = std::make_unique<RawCrowd>(small->Nav(), small->GetPlan());
    }
    for (int i = 0; i < kWarmUpFrames; ++i) {
        yard.Frame();
        raw.Frame();
        if (small) {
            small->Frame();
            smallRaw->Frame();
        }
    }
    // Every side is timed frame by frame, interleaved, so they see the same caches and clock.
    bench::Stopwatch ours, detour, smallOurs, smallDetour;
    long frames = 0;
    std::size_t allocs = 0;
    for (auto _ : state) {
        detour.Time([&] { raw.Frame(); });
        bench::AllocationScope scope;
        ours.Time([&] { yard.Frame(); });
        allocs += scope.Count();
        ++frames;
        if (small) {
            for (int i = 0; i < 4; ++i) {  // a small frame is short: four per large one
                smallOurs.Time([&] { small->Frame(); });
                smallDetour.Time([&] { smallRaw->Frame(); });
            }
        }
    }
    const double n = static_cast<double>(agents);
    const double perAgent = ours.SecondsPerCall() / n;
    state.counters["ns_per_agent"] = perAgent * 1e9;
    state.counters["detour_ns_per_agent"] = detour.SecondsPerCall() * 1e9 / n;
    state.counters["ratio_vs_detour"] = detour.SecondsPerCall() > 0 ? ours.SecondsPerCall() / detour.SecondsPerCall() : 0.0;
    state.counters["allocs_per_frame"] = bench::AllocationCountingAvailable() && frames > 0
                                             ? static_cast<double>(allocs) / static_cast<double>(frames)
                                             : -1.0;
    const double agentFrames = n * static_cast<double>(frames + kWarmUpFrames);
    state.counters["moving"] = static_cast<double>(yard.moving) / agentFrames;
    state.counters["detour_moving"] = static_cast<double>(raw.moving) / agentFrames;
    state.counters["arrivals"] = static_cast<double>(yard.arrivals);
    state.counters["detour_arrivals"] = static_cast<double>(raw.arrivals);
    if (small) {
        // Detour's own figure beside ours shows how much of the growth is the crowd's denser
        // neighbourhoods rather than the agent layer.
        state.counters["ratio_300_vs_10"] = perAgent / (smallOurs.SecondsPerCall() / 10.0);
        state.counters["detour_ratio_300_vs_10"] = detour.SecondsPerCall() / n / (smallDetour.SecondsPerCall() / 10.0);
    }
}

}  // namespace

BENCHMARK(BM_Crowd)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond)->MinTime(0.5);
BENCHMARK(BM_Crowd)->Arg(300)->Unit(benchmark::kMicrosecond)->Iterations(240);
