#pragma once
// Navigation: one Detour navigation mesh per world, built with Recast from every live
// NavMeshSource, and the agents that walk it.
//
// How this works
//   - Sources mark the mesh out of date when they are enabled or removed. With `autoBuild` the
//     mesh is rebuilt before the next query or agent step that needs it, so a loaded scene has
//     its mesh by its first frame (or its first SetDestination, whichever comes first).
//   - With a cache file set, a build first tries the file: it is used only when its magic,
//     version, sizes, checksum and source hash (geometry + settings) all match; anything else
//     is logged as a warning, rebuilt from the geometry and written back.
//   - In AfterUpdate (frame phase 6, before animation) each live agent reads its transform and
//     chooses a velocity along its own path corridor; the world's NavCrowd (a Detour crowd)
//     bends those velocities around neighbouring agents, keeps touching agents apart and moves
//     them; each agent then follows that move on its corridor and writes its transform back.
//   - Paths are planned synchronously on the calling thread; nothing is queued between frames,
//     and agents are stepped in registration order, so a run is deterministic for a given
//     sequence of calls.
// Polygon area = source area; polygon flags = 1 << area, tested against an agent's areaMask.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Vector3.h"
#include "engine/core/WorldSystem.h"
#include "engine/navigation/NavBuildSettings.h"
#include "engine/navigation/NavMeshCache.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace eng {

class NavAgent;
class NavCrowd;
class NavMeshSource;
struct NavSample;

class NavMeshWorld final : public WorldSystem {
public:
    static constexpr int SystemOrder = 100;  ///< before AnimationWorld
    /// [Limit: polygons per planned path; longer paths come back partial]
    static constexpr int MaxPathPolygons = 256;

    NavMeshWorld();
    explicit NavMeshWorld(NavBuildSettings buildSettings);
    ~NavMeshWorld() override;

    int Order() const override { return SystemOrder; }
    void AfterUpdate(World& world) override;

    NavBuildSettings settings;
    /// Rebuild automatically when sources change (else only on Build / Bake).
    bool autoBuild = true;
    /// [Units: m] half size of the box searched for the mesh around destinations, warps and agents.
    Vector3 searchExtents{2.f, 4.f, 2.f};
    /// [Units: m] half size of the wider box searched once when an agent is placed (spawned,
    /// teleported, or under a rebuilt mesh) and nothing lies within searchExtents.
    Vector3 placementExtents{10.f, 10.f, 10.f};

    /// File a build reads first and writes after building; empty for none. See
    /// NavMeshCache::PathForScene for the name beside a scene.
    void SetCacheFile(std::string path) { m_cacheFile = std::move(path); }
    const std::string& CacheFile() const { return m_cacheFile; }

    /// (Re)builds now from the live sources, through the cache file when one is set. True when
    /// a mesh exists afterwards; on failure the old mesh is dropped and LastError says why.
    bool Build();
    /// Builds from the geometry (never from a cache) and writes the result to `path`.
    bool Bake(const std::string& path);
    /// Builds if the mesh is missing or out of date and autoBuild is on. True when a mesh exists.
    bool EnsureMesh();
    void MarkDirty() { m_dirty = true; }
    bool IsDirty() const { return m_dirty; }

    bool HasMesh() const { return m_mesh != nullptr; }
    int PolygonCount() const;
    /// What the last build found in the cache file.
    NavCacheStatus LastCacheStatus() const { return m_cacheStatus; }
    const std::string& LastError() const { return m_error; }
    /// Builds from geometry so far (cache loads do not count).
    int GeometryBuildCount() const { return m_geometryBuilds; }
    /// Changes whenever the mesh is replaced; agents re-locate when it does.
    uint32_t MeshGeneration() const { return m_generation; }

    /// See NavMesh::SampleNearest.
    bool SampleNearest(Vector3 point, NavSample& out, float maxDistance, int areaMask);
    /// Straight-line corners from `from` to `to` (both snapped to the mesh); false when either
    /// end is off the mesh. A partial path (target unreachable) ends at the closest reachable point.
    bool CalculatePath(Vector3 from, Vector3 to, int areaMask, std::vector<Vector3>& corners);

    /// Nearest polygon passing `filter` to `point` within the box of half size `extents`, and the
    /// point on it; false (ref 0) when none or without a mesh.
    bool FindNearest(const dtQueryFilter& filter, Vector3 point, Vector3 extents, unsigned& ref, Vector3& nearest) const;

    /// The Detour objects, for tools and measurements; null without a mesh.
    const dtNavMesh* DetourMesh() const { return m_mesh.get(); }
    dtNavMeshQuery* DetourQuery() const { return m_query.get(); }
    /// Sets `filter` to pass exactly the polygons whose area bit is in `areaMask`.
    static void ConfigureFilter(dtQueryFilter& filter, int areaMask);

    // Called by agents and sources.
    void AddAgent(NavAgent& agent);
    void RemoveAgent(NavAgent& agent);
    void OnSourceChanged() { m_dirty = true; }
    /// Gives the agent a crowd slot, making the crowd larger when it is full.
    void JoinCrowd(NavAgent& agent);
    void LeaveCrowd(NavAgent& agent);
    NavCrowd& Crowd() { return *m_crowd; }
    /// Agents the crowd has room for before it grows.
    int CrowdCapacity() const;

private:
    struct DetourMeshDeleter {
        void operator()(dtNavMesh* mesh) const;
    };
    struct DetourQueryDeleter {
        void operator()(dtNavMeshQuery* query) const;
    };
    void FindExistingAgents();
    std::vector<unsigned char> BuildTile(uint64_t& hash);
    bool Install(const std::vector<unsigned char>& tile);
    void Drop();
    /// A fresh crowd on the current mesh (or none) with room for `capacity`; every slot is forgotten.
    void ResetCrowd(int capacity);

    World* m_world = nullptr;
    std::unique_ptr<dtNavMesh, DetourMeshDeleter> m_mesh;
    std::unique_ptr<dtNavMeshQuery, DetourQueryDeleter> m_query;
    std::unique_ptr<NavCrowd> m_crowd;
    std::vector<NavAgent*> m_agents;  // registration order; removed on disable
    std::vector<NavAgent*> m_stepping;
    std::string m_cacheFile;
    std::string m_error;
    NavCacheStatus m_cacheStatus = NavCacheStatus::None;
    uint64_t m_sourceHash = 0;
    uint32_t m_generation = 0;
    int m_geometryBuilds = 0;
    bool m_dirty = true;
};

}  // namespace eng
