/*
 * Owns the navigation mesh, its query object and the crowd, and steps the registered agents after
 * each update. When the sources are out of date, Build gathers their triangles, takes a tile from
 * the cache or has one built, and installs it; queries trigger the same build through EnsureMesh.
 * Installing or dropping a mesh raises m_generation and resets the crowd, which is how locations
 * found on an earlier mesh are told apart. Point queries go through FindNearest, with a filter
 * that matches area masks against the polygon flags set by NavMeshBuilder.
 */
#include "engine/navigation/NavMeshWorld.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>
#include <utility>

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavCrowd.h"
#include "engine/navigation/NavGeometry.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/NavMeshSource.h"

namespace eng {
static_assert(std::is_same_v<dtPolyRef, unsigned>, "FindNearest hands out 32-bit polygon references");

namespace {

// Size of the node pool for path searches; a search that uses it up ends with a partial path.
constexpr int kQueryNodes = 2048;
constexpr int kFirstCrowdCapacity = 16;
// The crowd's neighbour grid has cells three times its largest agent radius across; cells for
// twice the mesh's agent radius (3 m by default) make a neighbour search visit about 25 cells
// instead of 90 for the same neighbours.
constexpr float kCrowdRadiusScale = 2.f;

// Appends components in scene and hierarchy order. BuildTile hashes the geometry in that order, so
// changing the walk would make existing caches stale.
template <class T>
void CollectLive(World* world, std::vector<T*>& out) {
    if (!world) return;
    std::vector<T*> found;
    for (const auto& scene : world->Scenes())
        for (GameObject* root : scene->Roots()) root->GetComponentsInChildren<T>(found);
    for (T* c : found)
        if (c->IsLive()) out.push_back(c);
}

}  // namespace

void NavMeshWorld::DetourMeshDeleter::operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }
void NavMeshWorld::DetourQueryDeleter::operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }

NavMeshWorld::NavMeshWorld() : NavMeshWorld(NavBuildSettings{}) {}

// Agents that went live before this system existed are picked up here. The current world may be
// null, in which case nothing is collected.
NavMeshWorld::NavMeshWorld(NavBuildSettings buildSettings)
    : settings(buildSettings), m_world(World::Current()), m_crowd(std::make_unique<NavCrowd>()) {
    FindExistingAgents();
}

// Agents can outlive the system. Clearing their marks lets a later NavMeshWorld register them,
// since AddAgent ignores an agent that is still marked.
NavMeshWorld::~NavMeshWorld() {
    for (NavAgent* agent : m_agents) {
        agent->m_registered = false;
        agent->m_crowdSlot = -1;
    }
}

void NavMeshWorld::FindExistingAgents() {
    std::vector<NavAgent*> agents;
    CollectLive(m_world, agents);
    for (NavAgent* agent : agents) AddAgent(*agent);
}

// The mark keeps each agent in the list once, however often it is added.
void NavMeshWorld::AddAgent(NavAgent& agent) {
    if (agent.m_registered) return;
    agent.m_registered = true;
    m_agents.push_back(&agent);
}

void NavMeshWorld::RemoveAgent(NavAgent& agent) {
    if (!agent.m_registered) return;
    LeaveCrowd(agent);
    agent.m_registered = false;
    m_agents.erase(std::remove(m_agents.begin(), m_agents.end(), &agent), m_agents.end());
}

// Runs in stages over all agents: Prepare, where agents may join the crowd, then Drive, one crowd
// update, and Finish. Each stage completes for everyone before the next begins.
void NavMeshWorld::AfterUpdate(World& world) {
    m_world = &world;
    if (m_dirty && autoBuild) Build();
    const float dt = world.Clock().deltaTime;
    // Steps a copy of the list, so agents added or removed meanwhile do not disturb the loops. The
    // mark is read again before each stage to pass over those that have left.
    m_stepping.assign(m_agents.begin(), m_agents.end());
    for (NavAgent* agent : m_stepping)
        if (agent->m_registered) agent->Prepare(*this, dt);
    // Slots are final only now (joining may have grown the crowd).
    for (NavAgent* agent : m_stepping)
        if (agent->m_registered) agent->Drive(*this);
    m_crowd->Update(dt);
    for (NavAgent* agent : m_stepping)
        if (agent->m_registered) agent->Finish(*this, dt);
}

// Does nothing for an agent that already has a slot, is not registered, or finds the crowd not
// ready. If a crowd of 16 is full, the next agent makes it 32.
void NavMeshWorld::JoinCrowd(NavAgent& agent) {
    if (agent.m_crowdSlot >= 0 || !agent.m_registered || !m_crowd->Ready()) return;
    // Drive sets the rest of the parameters every step.
    auto add = [this](NavAgent& a) {
        NavCrowd::Params params;
        params.radius = a.radius;
        params.areaMask = a.areaMask;
        a.m_crowdSlot = m_crowd->Add(a.m_position, params);
    };
    add(agent);
    if (agent.m_crowdSlot >= 0) return;
    // Full: a crowd twice the size, everyone moved over (their state lives in the agents).
    ResetCrowd(2 * m_crowd->Capacity());
    // The reset cleared all slots, so agents are added again, but only those located on the mesh
    // now in use.
    for (NavAgent* member : m_agents)
        if (member->m_located && member->m_generation == m_generation) add(*member);
}

void NavMeshWorld::LeaveCrowd(NavAgent& agent) {
    m_crowd->Remove(agent.m_crowdSlot);
    agent.m_crowdSlot = -1;
}

int NavMeshWorld::CrowdCapacity() const { return m_crowd->Capacity(); }

// Slots refer to the crowd being replaced, so they are cleared first, even if setting up the new
// one then fails.
void NavMeshWorld::ResetCrowd(int capacity) {
    for (NavAgent* agent : m_agents) agent->m_crowdSlot = -1;
    if (m_mesh && !m_crowd->Reset(m_mesh.get(), kCrowdRadiusScale * settings.agentRadius, capacity))
        spdlog::warn("Navigation crowd for {} agents could not be set up; agents stand still", capacity);
    if (!m_mesh) m_crowd->Reset(nullptr, 0.f, 0);
}

// A polygon passes when it shares at least one flag with the mask: 9 admits areas 0 and 3.
// AllAreas, being -1, becomes 0xffff and admits all 16 ids.
void NavMeshWorld::ConfigureFilter(dtQueryFilter& filter, int areaMask) {
    filter.setIncludeFlags(static_cast<unsigned short>(static_cast<unsigned>(areaMask) & 0xffffu));
    filter.setExcludeFlags(0);
}

int NavMeshWorld::PolygonCount() const {
    if (!m_mesh) return 0;
    // The const reference is needed to reach Detour's public getTile; the non-const overload is
    // private.
    const dtNavMesh& mesh = *m_mesh;
    int count = 0;
    for (int i = 0; i < mesh.getMaxTiles(); ++i)
        if (const dtMeshTile* tile = mesh.getTile(i); tile && tile->header) count += tile->header->polyCount;
    return count;
}

// Returns tile bytes, or an empty vector with m_error set. The hash is filled in either way.
std::vector<unsigned char> NavMeshWorld::BuildTile(uint64_t& hash) {
    std::vector<NavMeshSource*> sources;
    CollectLive(m_world, sources);
    NavGeometry geometry;
    for (const NavMeshSource* source : sources) geometry.Add(*source);
    // The hash comes from the live scene, so a cache hit still gathers the geometry and saves only
    // the voxel stages.
    hash = geometry.Hash(settings);
    if (geometry.Empty()) {
        m_error = "no navigation sources";
        return {};
    }
    std::vector<unsigned char> tile;
    if (!m_cacheFile.empty()) {
        std::string detail;
        m_cacheStatus = NavMeshCache::Read(m_cacheFile, hash, tile, detail);
        if (m_cacheStatus == NavCacheStatus::Loaded) return tile;
        if (m_cacheStatus != NavCacheStatus::Missing)
            spdlog::warn("Navigation cache '{}' is {} ({}); rebuilding it from the scene", m_cacheFile,
                         ToString(m_cacheStatus), detail);
    }
    // Counts real builds only; a tile taken from the cache returns before this.
    ++m_geometryBuilds;
    tile = NavMeshBuilder::Build(geometry, settings, m_error);
    if (tile.empty()) spdlog::warn("Navigation mesh build failed: {}", m_error);
    return tile;
}

// The dirty mark is cleared before the work starts, so a failed build is not repeated every frame
// but waits until the mark is set again.
bool NavMeshWorld::Build() {
    m_error.clear();
    m_cacheStatus = NavCacheStatus::None;
    m_dirty = false;
    uint64_t hash = 0;
    const std::vector<unsigned char> tile = BuildTile(hash);
    m_sourceHash = hash;
    // On failure the previous mesh goes too, so queries do not answer from outdated geometry.
    if (tile.empty() || !Install(tile)) {
        Drop();
        return false;
    }
    // Written only once Detour has accepted the tile, and not when the bytes came from this cache
    // in the first place.
    if (!m_cacheFile.empty() && m_cacheStatus != NavCacheStatus::Loaded) {
        std::string error;
        if (!NavMeshCache::Write(m_cacheFile, hash, tile, error))
            spdlog::warn("Navigation cache '{}' could not be written: {}", m_cacheFile, error);
    }
    return true;
}

bool NavMeshWorld::Bake(const std::string& path) {
    // With the cache path emptied, Build neither reads nor writes the usual cache, so the bake
    // comes from the scene. The path is put back before the result is looked at.
    const std::string kept = std::exchange(m_cacheFile, std::string());
    const bool built = Build();
    m_cacheFile = kept;
    if (!built) return false;
    // The mesh was set up from a single tile, so index 0 is all of it.
    const dtMeshTile* tile = static_cast<const dtNavMesh&>(*m_mesh).getTile(0);
    const std::vector<unsigned char> bytes(tile->data, tile->data + tile->dataSize);
    if (!NavMeshCache::Write(path, m_sourceHash, bytes, m_error)) {
        spdlog::warn("Navigation cache '{}' could not be written: {}", path, m_error);
        return false;
    }
    return true;
}

// Lets a query made before the next AfterUpdate see current sources, at the price of building
// inside that query.
bool NavMeshWorld::EnsureMesh() {
    if (m_dirty && autoBuild) Build();
    return m_mesh != nullptr;
}

// Prepares the new mesh and query in locals and touches the members only when both are ready.
bool NavMeshWorld::Install(const std::vector<unsigned char>& tile) {
    std::unique_ptr<dtNavMesh, DetourMeshDeleter> mesh(dtAllocNavMesh());
    std::unique_ptr<dtNavMeshQuery, DetourQueryDeleter> query(dtAllocNavMeshQuery());
    auto* data = static_cast<unsigned char*>(dtAlloc(tile.size(), DT_ALLOC_PERM));
    if (!mesh || !query || !data) {
        dtFree(data);
        m_error = "out of memory for the navigation mesh";
        return false;
    }
    std::memcpy(data, tile.data(), tile.size());
    // DT_TILE_FREE_DATA hands the buffer to the mesh, but only if init succeeds. That is why it is
    // freed by hand here and not when the query fails below.
    if (dtStatusFailed(mesh->init(data, static_cast<int>(tile.size()), DT_TILE_FREE_DATA))) {
        dtFree(data);
        m_error = "Detour rejected the navigation tile";
        return false;
    }
    if (dtStatusFailed(query->init(mesh.get(), kQueryNodes))) {
        m_error = "Detour could not set up queries";
        return false;
    }
    // The old query points into the old mesh, so it is replaced first; Drop keeps the same order.
    m_query = std::move(query);
    m_mesh = std::move(mesh);
    ++m_generation;
    // Doubles from 16 until the registered agents fit, so 40 agents get room for 64 and need no
    // regrowth while joining.
    int capacity = kFirstCrowdCapacity;
    while (capacity < static_cast<int>(m_agents.size())) capacity *= 2;
    ResetCrowd(capacity);
    return true;
}

void NavMeshWorld::Drop() {
    if (m_mesh) ++m_generation;
    m_query.reset();
    m_mesh.reset();
    ResetCrowd(0);
}

// On failure ref is 0 and nearest keeps its old value.
bool NavMeshWorld::FindNearest(const dtQueryFilter& filter, Vector3 point, Vector3 extents, unsigned& ref,
                               Vector3& nearest) const {
    ref = 0;
    if (!m_query) return false;
    const float p[3] = {point.x, point.y, point.z};
    const float ext[3] = {extents.x, extents.y, extents.z};
    dtPolyRef found = 0;
    float at[3];
    // Detour can succeed without finding a polygon; the reference is then 0 and the point must not
    // be used.
    if (dtStatusFailed(m_query->findNearestPoly(p, ext, &filter, &found, at)) || found == 0) return false;
    // Detour clamps the box into a tile's bounds, so a point far above or below a tile still
    // finds it; only a point inside the box counts.
    const Vector3 candidate{at[0], at[1], at[2]};
    const Vector3 offset = candidate - point;
    if (std::fabs(offset.x) > extents.x || std::fabs(offset.y) > extents.y || std::fabs(offset.z) > extents.z)
        return false;
    ref = found;
    nearest = candidate;
    return true;
}

bool NavMeshWorld::SampleNearest(Vector3 point, NavSample& out, float maxDistance, int areaMask) {
    out = NavSample{};
    // The negated comparison turns away NaN as well as negative distances.
    if (!(maxDistance >= 0.f) || !EnsureMesh()) return false;
    dtQueryFilter filter;
    ConfigureFilter(filter, areaMask);
    dtPolyRef ref = 0;
    Vector3 p;
    if (!FindNearest(filter, point, {maxDistance, maxDistance, maxDistance}, ref, p)) return false;
    const float distance = Vector3::Distance(p, point);
    // The search covers a box, whose corners reach further than the distance asked for: with a
    // limit of 2 m, an offset of 1.5 m on each axis is inside the box but about 2.6 m away.
    if (distance > maxDistance) return false;
    unsigned char area = 0;
    m_mesh->getPolyArea(ref, &area);
    out = NavSample{p, distance, true, area};
    return true;
}

// Moves both ends onto the mesh, finds a chain of polygons between them, and pulls that chain
// tight into corner points. It fails if either end has no polygon within searchExtents.
bool NavMeshWorld::CalculatePath(Vector3 from, Vector3 to, int areaMask, std::vector<Vector3>& corners) {
    corners.clear();
    if (!EnsureMesh()) return false;
    dtQueryFilter filter;
    ConfigureFilter(filter, areaMask);
    dtPolyRef startRef = 0, endRef = 0;
    Vector3 a, b;
    if (!FindNearest(filter, from, searchExtents, startRef, a) || !FindNearest(filter, to, searchExtents, endRef, b))
        return false;
    const float start[3] = {a.x, a.y, a.z};
    float end[3] = {b.x, b.y, b.z};
    dtPolyRef path[MaxPathPolygons];
    int count = 0;
    if (dtStatusFailed(m_query->findPath(startRef, endRef, start, end, &filter, path, &count, MaxPathPolygons)) ||
        count == 0)
        return false;
    // If the goal cannot be reached or the chain is cut at MaxPathPolygons, the path stops in
    // another polygon. The end is moved onto that one, so the corners lead as far as the chain
    // goes and the result is still true.
    if (path[count - 1] != endRef) m_query->closestPointOnPoly(path[count - 1], end, end, nullptr);
    float straight[3 * MaxPathPolygons];
    int n = 0;
    m_query->findStraightPath(start, end, path, count, straight, nullptr, nullptr, &n, MaxPathPolygons);
    for (int i = 0; i < n; ++i) corners.push_back({straight[3 * i], straight[3 * i + 1], straight[3 * i + 2]});
    return n > 0;
}

}  // namespace eng
