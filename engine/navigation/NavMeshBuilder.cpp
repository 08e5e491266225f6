/*
 * Turns a triangle soup into the bytes of a single Detour tile by running the Recast stages in a
 * fixed order: solid voxels, compact heightfield, regions, contours, polygons, height detail.
 * Agent sizes given in metres are first converted to whole cells, and steep or unwalkable
 * triangles are marked before rasterising. Each stage reads the result of an earlier one, so a
 * failure ends the build at once with a message in the error string and an empty vector. Area ids
 * are shifted up by one on the way in and back down before the tile is created.
 */
#include "engine/navigation/NavMeshBuilder.h"

#include <cmath>
#include <memory>

#include <DetourAlloc.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include "engine/core/Mathf.h"
#include "engine/core/Vector3.h"
#include "engine/navigation/NavBuildSettings.h"
#include "engine/navigation/NavGeometry.h"
#include "engine/navigation/NavMeshSource.h"

namespace eng {
namespace {

// One overload per Recast type lets a single deleter serve every stage, so an early return frees
// whatever has been built so far.
struct RecastDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using RecastPtr = std::unique_ptr<T, RecastDeleter>;

// Recast reserves area 0 for "not walkable"; our ids shift up by one inside the voxel stages
// so that area 0 stays walkable, and shift back when the polygons are emitted.
unsigned char RecastArea(int area) {
    // Area 0 becomes 1 and area 3 becomes 4, while NotWalkable becomes Recast's null area whatever
    // its own number is.
    return area == NavMeshSource::NotWalkable ? RC_NULL_AREA : static_cast<unsigned char>(area + 1);
}

}  // namespace

std::vector<unsigned char> NavMeshBuilder::Build(const NavGeometry& geometry, const NavBuildSettings& s,
                                                 std::string& error) {
    error.clear();
    if (geometry.Empty()) {
        error = "no navigation sources";
        return {};
    }
    // The comparisons are negated so that NaN is refused too; these values are divisors or cell
    // counts further down.
    if (!(s.cellSize > 0.f) || !(s.cellHeight > 0.f) || !(s.agentHeight > 0.f)) {
        error = "cell size, cell height and agent height must be positive";
        return {};
    }
    // Passing false turns off Recast's logging and timers; failures are reported through the error
    // string instead.
    rcContext ctx(false);
    const float* verts = geometry.Vertices().data();
    const int nverts = geometry.VertexCount();
    const int ntris = geometry.TriangleCount();

    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    // Staying below 90 degrees keeps the cosine used below above zero, so a vertical wall, whose
    // normal has y = 0, cannot pass the slope test.
    cfg.walkableSlopeAngle = math::Clamp(s.agentMaxSlope, 0.f, 89.f);
    // Rounding goes against the agent: height and radius up, climb down. With 0.2 m cells a height
    // of 1.9 m takes 10 cells, and a climb of 0.5 m allows only 2.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(s.maxEdgeLength / cfg.cs);
    cfg.maxSimplificationError = s.maxSimplificationError;
    // Region sizes are side lengths in cells and Recast wants areas, so a size of 8 gives 64
    // cells.
    cfg.minRegionArea = static_cast<int>(s.minRegionSize * s.minRegionSize);
    cfg.mergeRegionArea = static_cast<int>(s.mergeRegionSize * s.mergeRegionSize);
    cfg.maxVertsPerPoly = 6;
    // The setting counts cells and is scaled to metres here; anything below 0.9 becomes 0, which
    // turns height sampling off.
    cfg.detailSampleDist = s.detailSampleDistance < 0.9f ? 0.f : cfg.cs * s.detailSampleDistance;
    cfg.detailSampleMaxError = cfg.ch * s.detailSampleMaxError;
    // Example for the adjustment below: with the lowest point at y = 0 and 0.2 m cells, bmin
    // becomes -0.1998. A floor at y = 0 is then 0.999 cells up, rounds to one cell, and ends at
    // 0.0002.
    rcCalcBounds(verts, nverts, cfg.bmin, cfg.bmax);
    // Span tops are rounded up to whole cells above bmin. Aligning the vertical grid to world
    // y = 0, one cell (less a sliver) below the lowest point, puts surfaces at multiples of the
    // cell height exactly on a cell top instead of a rounding error away from the next one.
    cfg.bmin[1] = std::floor(cfg.bmin[1] / cfg.ch) * cfg.ch - cfg.ch * 0.999f;
    // Room above the highest surface so its top spans have clearance.
    cfg.bmax[1] += s.agentHeight;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    // Width and height count cells along x and z. The product is taken in 64 bits because two
    // large int factors could overflow before the limit is tested.
    if (cfg.width <= 0 || cfg.height <= 0 || static_cast<long long>(cfg.width) * cfg.height > 16'000'000LL) {
        error = "the geometry's extent gives a voxel grid of " + std::to_string(cfg.width) + " x " +
                std::to_string(cfg.height) + " cells (limit 16 million); raise cellSize";
        return {};
    }

    // Per-triangle areas: surfaces steeper than the slope limit are never walkable.
    const float walkableY = std::cos(cfg.walkableSlopeAngle * math::Deg2Rad);
    std::vector<unsigned char> areas(static_cast<std::size_t>(ntris));
    const auto& tris = geometry.Triangles();
    for (int i = 0; i < ntris; ++i) {
        const float* a = verts + 3 * tris[3 * i];
        const float* b = verts + 3 * tris[3 * i + 1];
        const float* c = verts + 3 * tris[3 * i + 2];
        const Vector3 n = Vector3::Cross({b[0] - a[0], b[1] - a[1], b[2] - a[2]}, {c[0] - a[0], c[1] - a[1], c[2] - a[2]});
        const float len = n.Magnitude();
        // Only upward-facing triangles pass, so the winding matters. A degenerate triangle has
        // length 0 and is refused before the division. Refused triangles are still rasterised with
        // the null area, which is why they block.
        const bool walkable = len > 0.f && n.y / len > walkableY;
        areas[static_cast<std::size_t>(i)] = walkable ? RecastArea(geometry.Areas()[static_cast<std::size_t>(i)]) : RC_NULL_AREA;
    }

    RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        error = "out of memory for the voxel grid";
        return {};
    }
    // The climb height doubles as the merge threshold: when overlapping spans have tops within
    // that many cells, the higher area id is kept.
    if (!rcRasterizeTriangles(&ctx, verts, nverts, tris.data(), areas.data(), ntris, *solid, cfg.walkableClimb)) {
        error = "rasterising the geometry failed";
        return {};
    }
    // This filter must run first: it makes low obstacles walkable again and would undo the ledge
    // filter if it came later.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    RecastPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) {
        error = "building the compact heightfield failed";
        return {};
    }
    // The compact heightfield holds its own copy of the open space, so the solid voxels can go
    // before the later stages allocate.
    solid.reset();
    // The order is fixed: erosion changes which cells are walkable, the distance field measures
    // those cells, and the regions grow from that field.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) || !rcBuildDistanceField(&ctx, *chf) ||
        !rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
        error = "building walkable regions failed";
        return {};
    }
    RecastPtr<rcContourSet> cset(rcAllocContourSet());
    if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset)) {
        error = "tracing region outlines failed";
        return {};
    }
    RecastPtr<rcPolyMesh> pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) {
        error = "building polygons failed";
        return {};
    }
    // Height detail samples the compact heightfield again, so that has to stay alive until here.
    RecastPtr<rcPolyMeshDetail> dmesh(rcAllocPolyMeshDetail());
    if (!dmesh ||
        !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh)) {
        error = "building height detail failed";
        return {};
    }
    if (pmesh->npolys == 0) {
        error = "no walkable surface left after filtering";
        return {};
    }
    // Tile polygons store vertex indices in 16 bits, which caps the count.
    if (pmesh->nverts >= 0xffff) {
        error = "too many vertices for one navigation tile (" + std::to_string(pmesh->nverts) + ")";
        return {};
    }
    // Undoes the shift: a stored 4 becomes area 3 with flag 1 << 3 = 8. Flags are 16 bits wide, so
    // ids up to 15 fit, and NavMeshWorld::ConfigureFilter matches agent masks against these bits.
    for (int i = 0; i < pmesh->npolys; ++i) {
        const int area = pmesh->areas[i] == RC_NULL_AREA ? 0 : pmesh->areas[i] - 1;
        pmesh->areas[i] = static_cast<unsigned char>(area);
        pmesh->flags[i] = static_cast<unsigned short>(1u << area);
    }

    // Zero initialisation leaves the tile at grid position 0, 0 with no off-mesh connections.
    // Agent sizes go in as metres, not as the cell counts used above.
    dtNavMeshCreateParams params{};
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentMaxClimb;
    rcVcopy(params.bmin, pmesh->bmin);
    rcVcopy(params.bmax, pmesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    // The bounding volume tree lets box queries skip most polygons instead of testing each in
    // turn.
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) {
        error = "creating the navigation tile failed";
        return {};
    }
    // Detour allocated the buffer, so it is copied out and returned through dtFree; the caller
    // gets an ordinary vector.
    std::vector<unsigned char> bytes(data, data + size);
    dtFree(data);
    return bytes;
}

}  // namespace eng
