/*
 * Saves a Detour tile behind a 32-byte header and loads it back only if it passes a chain of
 * checks. Read goes from cheap to costly: magic, length, version, announced size, source hash,
 * checksum, and last the tile's own structure. That last step is in two parts, where
 * IsWellFormedTile proves that the section sizes add up to the byte count and HasValidReferences
 * then follows each index inside those sections. The field order in Write and the offsets in Read
 * describe the same layout, so they have to change together, along with Version.
 */
#include "engine/navigation/NavMeshCache.h"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <DetourCommon.h>
#include <DetourNavMesh.h>

#include "engine/navigation/NavGeometry.h"

namespace eng {
namespace {

// An array of exactly four characters, with no terminating zero, so that Write can copy it whole.
constexpr char kMagic[4] = {'K', 'N', 'A', 'V'};

// Appends the value's bytes as they lie in memory, so the file takes the byte order of the machine
// that writes it.
template <class T>
void Put(std::vector<unsigned char>& out, T value) {
    const auto* p = reinterpret_cast<const unsigned char*>(&value);
    out.insert(out.end(), p, p + sizeof value);
}
// Copies instead of casting the pointer, because a field in a byte buffer need not be aligned for
// T. The caller must know that sizeof(T) bytes are there.
template <class T>
T Get(const unsigned char* p) {
    T value;
    std::memcpy(&value, p, sizeof value);
    return value;
}

// [Units: m] Coordinates beyond this are no navigation mesh of a scene.
constexpr float kMaxCoordinate = 1e6f;
// [Units: m] The narrowest tile: no agent fits on less.
constexpr float kMinExtent = 0.1f;
// Infinity and NaN fail as well as large values.
bool Sane(float f) { return std::isfinite(f) && std::fabs(f) <= kMaxCoordinate; }

// Detour follows every index inside a tile unchecked, so each one must land inside its
// section: polygon corners and neighbours, detail sub-meshes and their triangles, bounding
// volume leaves and skips, off-mesh connections. The layout is the one Detour's builder makes:
// ground polygons first (each with its detail sub-mesh), then one polygon per off-mesh
// connection. `h` has passed the count and size checks.
bool HasValidReferences(const std::vector<unsigned char>& tile, const dtMeshHeader& h) {
    if (h.maxLinkCount < 1) return false;  // Detour's link free list starts at the last link
    const float bounds[] = {h.bmin[0], h.bmin[1], h.bmin[2], h.bmax[0], h.bmax[1], h.bmax[2],
                            h.bvQuantFactor, h.walkableHeight, h.walkableRadius, h.walkableClimb};
    for (float f : bounds)
        if (!Sane(f)) return false;
    // Queries walk the tile grid cell by cell over their box: a sliver of a tile makes that
    // grid endless.
    if (!(h.bmax[0] - h.bmin[0] >= kMinExtent) || !(h.bmax[2] - h.bmin[2] >= kMinExtent)) return false;
    // Ground polygons and connections must fill the polygon array exactly: with 10 polygons and 2
    // connections the base has to be 8. The base has not been range checked yet, hence the 64-bit
    // sum. Each ground polygon reads the detail sub-mesh of its own index, so there must be at
    // least that many.
    if (h.offMeshBase < 0 || static_cast<long long>(h.offMeshBase) + h.offMeshConCount != h.polyCount ||
        h.detailMeshCount < h.offMeshBase)
        return false;

    // Each section starts where the previous one ends, rounded up to 4 bytes. The order and sizes
    // must agree with the sum in IsWellFormedTile, which has shown that they fit the buffer.
    const unsigned char* p = tile.data() + dtAlign4(sizeof(dtMeshHeader));
    const unsigned char* polys = p + dtAlign4(static_cast<int>(sizeof(float)) * 3 * h.vertCount);
    // The link array is stepped over without a look inside, since Detour rebuilds it when the tile
    // is added.
    const unsigned char* detailMeshes = polys + dtAlign4(static_cast<int>(sizeof(dtPoly)) * h.polyCount) +
                                        dtAlign4(static_cast<int>(sizeof(dtLink)) * h.maxLinkCount);
    const unsigned char* detailVerts = detailMeshes + dtAlign4(static_cast<int>(sizeof(dtPolyDetail)) * h.detailMeshCount);
    const unsigned char* detailTris = detailVerts + dtAlign4(static_cast<int>(sizeof(float)) * 3 * h.detailVertCount);
    const unsigned char* bvNodes = detailTris + dtAlign4(4 * h.detailTriCount);
    const unsigned char* offMeshCons = bvNodes + dtAlign4(static_cast<int>(sizeof(dtBVNode)) * h.bvNodeCount);

    // Detour's nearest-edge search finds no edge when distances overflow, and then reads
    // through a null vertex; vertices stay finite and of world size.
    const auto saneVertices = [](const unsigned char* at, int count) {
        for (int i = 0; i < 3 * count; ++i)
            if (!Sane(Get<float>(at + sizeof(float) * i))) return false;
        return true;
    };
    if (!saneVertices(p, h.vertCount) || !saneVertices(detailVerts, h.detailVertCount)) return false;

    for (int i = 0; i < h.polyCount; ++i) {
        const auto poly = Get<dtPoly>(polys + sizeof(dtPoly) * i);
        const bool offMesh = i >= h.offMeshBase;
        // The type has to agree with the position in the array, because the checks below pick
        // their rules by position.
        if (poly.getType() != (offMesh ? DT_POLYTYPE_OFFMESH_CONNECTION : DT_POLYTYPE_GROUND)) return false;
        if (offMesh ? poly.vertCount != 2 : (poly.vertCount < 3 || poly.vertCount > DT_VERTS_PER_POLYGON))
            return false;
        for (int j = 0; j < poly.vertCount; ++j) {
            if (poly.verts[j] >= h.vertCount) return false;
            const unsigned short nei = poly.neis[j];
            // A neighbour is stored as index + 1, with 0 for none, so the value may equal
            // polyCount: among 8 polygons, 8 means polygon 7. Values with the DT_EXT_LINK bit
            // describe a tile border and hold no index.
            if (!offMesh && nei != 0 && !(nei & DT_EXT_LINK) && nei > h.polyCount) return false;
        }
        // Connections have no detail sub-mesh, so the rest applies to ground polygons only.
        if (offMesh) continue;
        const auto detail = Get<dtPolyDetail>(detailMeshes + sizeof(dtPolyDetail) * i);
        // The bases are 32-bit values from the file; adding in 64 bits keeps a huge base from
        // wrapping round to a small sum.
        if (detail.triCount == 0 || static_cast<long long>(detail.vertBase) + detail.vertCount > h.detailVertCount ||
            static_cast<long long>(detail.triBase) + detail.triCount > h.detailTriCount)
            return false;
        // The nearest point off a polygon is sought on its outline edges: at least one must be
        // flagged, or Detour reads through a null vertex.
        bool outlined = false;
        for (int t = 0; t < detail.triCount; ++t) {
            const unsigned char* tri = detailTris + 4 * (static_cast<std::size_t>(detail.triBase) + t);
            for (int k = 0; k < 3; ++k) {
                // Corner numbers first count the polygon's own vertices and then its detail
                // vertices, so a quad with 3 detail vertices allows 0 to 6.
                if (tri[k] >= poly.vertCount + detail.vertCount) return false;
                // The fourth byte packs two flag bits per edge, with edge k at bit 2k, so edge 2
                // sits at bits 4 and 5.
                if ((tri[3] >> (2 * k)) & DT_DETAIL_EDGE_BOUNDARY) outlined = true;
            }
        }
        if (!outlined) return false;
    }
    for (int n = 0; n < h.bvNodeCount; ++n) {
        // In an array of 10 nodes, node 4 may skip at most 6, which lands exactly on the end. A
        // negative value moves at least one node forward, so a walk always advances. Negating in
        // 64 bits covers the lowest int, which has no positive counterpart.
        const auto node = Get<dtBVNode>(bvNodes + sizeof(dtBVNode) * n);
        // A leaf names a polygon; an inner node skips -i nodes, and may skip to the end.
        if (node.i >= 0 ? node.i >= h.polyCount : -static_cast<long long>(node.i) > h.bvNodeCount - n) return false;
    }
    for (int c = 0; c < h.offMeshConCount; ++c) {
        const auto connection = Get<dtOffMeshConnection>(offMeshCons + sizeof(dtOffMeshConnection) * c);
        // Connection c belongs to polygon offMeshBase + c: with a base of 8, the second one must
        // name polygon 9.
        if (connection.poly != h.offMeshBase + c || !Sane(connection.rad)) return false;
        for (float f : connection.pos)
            if (!Sane(f)) return false;
    }
    return true;
}

}  // namespace

// The texts complete the sentence "Navigation cache ... is ..." in NavMeshWorld's warning. The
// switch has no default, so a compiler can point out an enumerator added without a text.
const char* ToString(NavCacheStatus status) {
    switch (status) {
        case NavCacheStatus::None: return "none";
        case NavCacheStatus::Loaded: return "loaded";
        case NavCacheStatus::Missing: return "missing";
        case NavCacheStatus::Unreadable: return "unreadable";
        case NavCacheStatus::BadMagic: return "not a navigation cache";
        case NavCacheStatus::BadVersion: return "wrong version";
        case NavCacheStatus::BadSize: return "wrong size";
        case NavCacheStatus::Stale: return "stale";
        case NavCacheStatus::Corrupt: return "corrupt";
    }
    return "?";
}

// Puts the whole file together in memory and writes it in one call. The fields take 4 + 4 + 8 + 8
// + 4 + 4 = 32 bytes, which has to equal HeaderSize.
bool NavMeshCache::Write(const std::string& path, uint64_t sourceHash, const std::vector<unsigned char>& tile,
                         std::string& error) {
    std::vector<unsigned char> bytes;
    bytes.reserve(HeaderSize + tile.size());
    bytes.insert(bytes.end(), std::begin(kMagic), std::end(kMagic));
    Put<uint32_t>(bytes, Version);
    Put<uint64_t>(bytes, sourceHash);
    Put<uint64_t>(bytes, NavHashBytes(tile.data(), tile.size()));
    Put<uint32_t>(bytes, static_cast<uint32_t>(tile.size()));
    // Fills the header up to 32 bytes; Read does not look at it.
    Put<uint32_t>(bytes, 0);
    bytes.insert(bytes.end(), tile.begin(), tile.end());

    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) {
        error = "cannot open for writing";
        return false;
    }
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!file) {
        error = "write failed";
        return false;
    }
    return true;
}

// The caller's tile is emptied first and filled only on Loaded, so no other status leaves bytes
// behind. The detail text is set on each failure and left alone on success.
NavCacheStatus NavMeshCache::Read(const std::string& path, uint64_t expectedSourceHash,
                                  std::vector<unsigned char>& tile, std::string& detail) {
    tile.clear();
    std::error_code ec;
    // The error_code overload does not throw; a path that cannot be examined also counts as
    // missing.
    if (!std::filesystem::exists(path, ec)) {
        detail = "no such file";
        return NavCacheStatus::Missing;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        detail = "cannot open for reading";
        return NavCacheStatus::Unreadable;
    }
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad()) {
        detail = "read error";
        return NavCacheStatus::Unreadable;
    }
    if (bytes.size() < 4 || std::memcmp(bytes.data(), kMagic, 4) != 0) {
        detail = "the file does not start with KNAV";
        return NavCacheStatus::BadMagic;
    }
    // From here on the fixed offsets below lie inside the buffer, and subtracting HeaderSize
    // cannot wrap.
    if (bytes.size() < HeaderSize) {
        detail = "the header is cut short (" + std::to_string(bytes.size()) + " bytes)";
        return NavCacheStatus::BadSize;
    }
    const unsigned char* p = bytes.data();
    const auto version = Get<uint32_t>(p + 4);
    if (version != Version) {
        detail = "format version " + std::to_string(version) + ", expected " + std::to_string(Version);
        return NavCacheStatus::BadVersion;
    }
    const auto sourceHash = Get<uint64_t>(p + 8);
    const auto checksum = Get<uint64_t>(p + 16);
    const auto size = Get<uint32_t>(p + 24);
    // Sizes must match exactly, so trailing bytes are refused like lost ones: a file of 1032 bytes
    // has to announce 1000.
    if (bytes.size() - HeaderSize != size) {
        detail = "the header announces " + std::to_string(size) + " tile bytes, the file holds " +
                 std::to_string(bytes.size() - HeaderSize);
        return NavCacheStatus::BadSize;
    }
    // Comes before the checksum, so a changed scene is reported as stale without hashing the tile.
    if (sourceHash != expectedSourceHash) {
        detail = "the source geometry or build settings changed since it was baked";
        return NavCacheStatus::Stale;
    }
    std::vector<unsigned char> body(bytes.begin() + HeaderSize, bytes.end());
    if (NavHashBytes(body.data(), body.size()) != checksum) {
        detail = "the tile bytes do not match their checksum";
        return NavCacheStatus::Corrupt;
    }
    // A matching checksum only shows that the bytes are those that were written; whether they form
    // a usable tile is a separate question.
    if (!IsWellFormedTile(body)) {
        detail = "the tile's header does not describe its bytes, or an index in it is out of range";
        return NavCacheStatus::Corrupt;
    }
    tile = std::move(body);
    return NavCacheStatus::Loaded;
}

bool NavMeshCache::IsWellFormedTile(const std::vector<unsigned char>& tile) {
    if (tile.size() < sizeof(dtMeshHeader)) return false;
    const auto h = Get<dtMeshHeader>(tile.data());
    if (h.magic != DT_NAVMESH_MAGIC || h.version != DT_NAVMESH_VERSION) return false;
    const int counts[] = {h.polyCount,       h.vertCount,      h.maxLinkCount, h.detailMeshCount,
                          h.detailVertCount, h.detailTriCount, h.bvNodeCount,  h.offMeshConCount};
    // The cap of 16,777,216 keeps the int products below from overflowing: at 12 bytes per vertex
    // that is 201,326,592.
    for (int c : counts)
        if (c < 0 || c > (1 << 24)) return false;
    if (h.polyCount == 0 || h.vertCount == 0) return false;
    // The section layout Detour itself uses when it creates and reads a tile.
    const long long expected = static_cast<long long>(dtAlign4(sizeof(dtMeshHeader))) +
                               dtAlign4(static_cast<int>(sizeof(float)) * 3 * h.vertCount) +
                               dtAlign4(static_cast<int>(sizeof(dtPoly)) * h.polyCount) +
                               dtAlign4(static_cast<int>(sizeof(dtLink)) * h.maxLinkCount) +
                               dtAlign4(static_cast<int>(sizeof(dtPolyDetail)) * h.detailMeshCount) +
                               dtAlign4(static_cast<int>(sizeof(float)) * 3 * h.detailVertCount) +
                               dtAlign4(static_cast<int>(sizeof(unsigned char)) * 4 * h.detailTriCount) +
                               dtAlign4(static_cast<int>(sizeof(dtBVNode)) * h.bvNodeCount) +
                               dtAlign4(static_cast<int>(sizeof(dtOffMeshConnection)) * h.offMeshConCount);
    // Only an exact match proves that each section lies inside the buffer, which
    // HasValidReferences relies on for its pointers.
    if (expected != static_cast<long long>(tile.size())) return false;
    return HasValidReferences(tile, h);
}

// A path without the scene ending keeps its full name: "a.txt" becomes "a.txt.navmesh". The length
// test comes first because the subtraction would wrap on a shorter path.
std::string NavMeshCache::PathForScene(const std::string& scenePath) {
    static constexpr std::string_view kScene = ".scene.json";
    std::string base = scenePath;
    if (base.size() >= kScene.size() && base.compare(base.size() - kScene.size(), kScene.size(), kScene) == 0)
        base.resize(base.size() - kScene.size());
    return base + ".navmesh";
}

}  // namespace eng
