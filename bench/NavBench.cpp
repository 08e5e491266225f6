// Path planning through the agent layer (NavAgent::SetDestination: read the transform, snap the
// target, plan, straighten the corridor's first corners) against the same bare Detour queries on
// the same mesh (nearest polygon of the goal, findPath, findStraightPath), measured in the same run.
#include <benchmark/benchmark.h>

#include <vector>

#include <DetourNavMeshQuery.h>

#include "bench/AllocCounter.h"
#include "bench/BenchTiming.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/navigation/NavMeshWorld.h"

namespace {

void AddBox(eng::Vector3 center, eng::Vector3 size, int area) {
    auto* go = eng::GameObject::Create("Box");
    go->GetTransform().SetPosition(center);
    auto* source = go->AddComponent<eng::NavMeshSource>();
    source->size = size;
    source->area = area;
}

/// A 60 x 60 m floor with a 6 x 6 grid of 3 m pillars: paths weave between them.
void BuildLevel() {
    AddBox({0.f, -0.1f, 0.f}, {60.f, 0.2f, 60.f}, 0);
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j)
            AddBox({-25.f + 10.f * static_cast<float>(i), 1.f, -25.f + 10.f * static_cast<float>(j)}, {3.f, 2.f, 3.f},
                   eng::NavMeshSource::NotWalkable);
}

std::vector<eng::Vector3> Goals(int count) {
    std::vector<eng::Vector3> goals;
    unsigned seed = 12345u;
    auto next = [&] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    while (static_cast<int>(goals.size()) < count) goals.push_back({-28.f + 56.f * next(), 0.f, -28.f + 56.f * next()});
    return goals;
}

/// The agent's queries straight on Detour: like the agent, the start polygon is found once (when
/// the agent is placed); each plan then snaps the goal, finds the path and straightens its first
/// corners, as many as the agent keeps.
struct RawDetour {
    static constexpr int MaxCorners = 16;
    dtNavMeshQuery* query = nullptr;
    dtQueryFilter filter;
    float extents[3] = {2.f, 4.f, 2.f};
    dtPolyRef startRef = 0;
    float start[3] = {};
    dtPolyRef path[eng::NavMeshWorld::MaxPathPolygons];
    float straight[3 * MaxCorners];

    bool Place(eng::Vector3 from) {
        const float a[3] = {from.x, from.y, from.z};
        query->findNearestPoly(a, extents, &filter, &startRef, start);
        return startRef != 0;
    }

    /// Corners of the path, 0 when the goal is off the mesh.
    int Plan(eng::Vector3 to) {
        const float b[3] = {to.x, to.y, to.z};
        dtPolyRef endRef = 0;
        float end[3];
        query->findNearestPoly(b, extents, &filter, &endRef, end);
        if (!endRef) return 0;
        int count = 0, corners = 0;
        query->findPath(startRef, endRef, start, end, &filter, path, &count, eng::NavMeshWorld::MaxPathPolygons);
        query->findStraightPath(start, end, path, count, straight, nullptr, nullptr, &corners, MaxCorners);
        return corners;
    }
};

void BM_NavPath(benchmark::State& state) {
    const int queries = static_cast<int>(state.range(0));
    eng::World world;
    auto& nav = world.AddSystem<eng::NavMeshWorld>();
    BuildLevel();
    if (!nav.Build()) {
        state.SkipWithError("navigation mesh build failed");
        return;
    }
    const eng::Vector3 start{-29.f, 0.f, -29.f};
    auto* agentObject = eng::GameObject::Create("Agent");
    agentObject->GetTransform().SetPosition(start);
    auto* agent = agentObject->AddComponent<eng::NavAgent>();
    const std::vector<eng::Vector3> goals = Goals(queries);

    RawDetour raw;
    raw.query = nav.DetourQuery();
    eng::NavMeshWorld::ConfigureFilter(raw.filter, eng::NavMesh::AllAreas);
    const eng::Vector3 extents = nav.searchExtents;
    raw.extents[0] = extents.x;
    raw.extents[1] = extents.y;
    raw.extents[2] = extents.z;
    if (!raw.Place(start)) {
        state.SkipWithError("the start is off the mesh");
        return;
    }
    // Both sides are timed batch by batch, interleaved, so they see the same caches and clock.
    bench::Stopwatch ours, detour;
    int planned = 0;
    int rawPlanned = 0;
    std::size_t allocs = 0;
    for (auto _ : state) {
        detour.Time([&] {
            for (const eng::Vector3& g : goals) rawPlanned += raw.Plan(g) > 0 ? 1 : 0;
        });
        bench::AllocationScope scope;
        ours.Time([&] {
            for (const eng::Vector3& g : goals) planned += agent->SetDestination(g) ? 1 : 0;
        });
        allocs += scope.Count();
        benchmark::DoNotOptimize(planned);
        benchmark::DoNotOptimize(rawPlanned);
    }
    const double baseline = detour.SecondsPerCall();
    state.counters["ratio_vs_detour"] = baseline > 0 ? ours.SecondsPerCall() / baseline : 0.0;
    state.counters["queries"] = queries;
    state.counters["allocs_per_query"] =
        bench::AllocationCountingAvailable()
            ? static_cast<double>(allocs) / (static_cast<double>(queries) * static_cast<double>(state.iterations()))
            : -1.0;
    state.counters["polygons"] = nav.PolygonCount();
    state.counters["us_per_query"] = ours.SecondsPerCall() * 1e6 / queries;
    if (planned != rawPlanned || planned != queries * static_cast<int>(state.iterations()))
        state.SkipWithError("a query found no path");
}
BENCHMARK(BM_NavPath)->Arg(64)->Unit(benchmark::kMicrosecond);

}  // namespace
