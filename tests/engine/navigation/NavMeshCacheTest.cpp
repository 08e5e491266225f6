// The baked navigation cache: used when it matches the scene, and detected and rebuilt (then
// rewritten) when it is damaged, forged or made from other geometry or settings.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <unistd.h>

#include <DetourCommon.h>
#include <DetourNavMesh.h>

#include "engine/core/World.h"
#include "engine/navigation/NavGeometry.h"
#include "engine/navigation/NavMeshCache.h"
#include "tests/engine/navigation/NavTestScene.h"

namespace {

using eng::NavCacheStatus;
using eng::Vector3;
namespace fs = std::filesystem;

using Bytes = std::vector<unsigned char>;

Bytes ReadAll(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}
void WriteAll(const std::string& path, const Bytes& bytes) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

struct Level {
    float wallZ = -2.f;
    eng::NavBuildSettings settings{};
};

struct Outcome {
    bool built = false;
    NavCacheStatus status = NavCacheStatus::None;
    int geometryBuilds = -1;
    float pathLength = 0;
};

/// Builds the wall level in a fresh world through the cache file and plans across the wall.
Outcome LoadFresh(const std::string& file, const Level& level = {}) {
    eng::World world;
    auto& nav = world.AddSystem<eng::NavMeshWorld>(level.settings);
    nav.SetCacheFile(file);
    navtest::AddBox({0.f, -0.1f, 0.f}, {20.f, 0.2f, 20.f});
    navtest::AddBox({0.f, 1.f, level.wallZ}, {2.f, 2.f, 16.f}, eng::NavMeshSource::NotWalkable);
    Outcome out;
    out.built = nav.Build();
    out.status = nav.LastCacheStatus();
    out.geometryBuilds = nav.GeometryBuildCount();
    eng::NavAgent* agent = navtest::AddAgent({-5.f, 0.f, 0.f});
    if (agent->SetDestination({5.f, 0.f, 0.f})) out.pathLength = agent->RemainingDistance();
    return out;
}

class NavMeshCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("korvane_navcache_") + info->name() + "_" + std::to_string(::getpid());
        for (char& ch : name)
            if (ch == '/') ch = '_';
        m_dir = (fs::temp_directory_path() / name).string();
        fs::create_directories(m_dir);
        file = (fs::path(m_dir) / "Stage.navmesh").string();
    }
    void TearDown() override { fs::remove_all(m_dir); }

    void Bake(const Level& level = {}) {
        eng::World world;
        auto& nav = world.AddSystem<eng::NavMeshWorld>(level.settings);
        navtest::AddBox({0.f, -0.1f, 0.f}, {20.f, 0.2f, 20.f});
        navtest::AddBox({0.f, 1.f, level.wallZ}, {2.f, 2.f, 16.f}, eng::NavMeshSource::NotWalkable);
        ASSERT_TRUE(nav.Bake(file)) << nav.LastError();
    }

    std::string file;

private:
    std::string m_dir;
};

TEST_F(NavMeshCacheTest, AMatchingCacheIsUsedWithoutBuilding) {
    Bake();
    const Outcome o = LoadFresh(file);
    ASSERT_TRUE(o.built);
    EXPECT_EQ(o.status, NavCacheStatus::Loaded);
    EXPECT_EQ(o.geometryBuilds, 0);
    EXPECT_GT(o.pathLength, 17.f) << "the cached mesh has the wall in it";
}

TEST_F(NavMeshCacheTest, AMissingCacheIsBuiltAndWritten) {
    const Outcome first = LoadFresh(file);
    EXPECT_EQ(first.status, NavCacheStatus::Missing);
    EXPECT_EQ(first.geometryBuilds, 1);
    EXPECT_EQ(LoadFresh(file).status, NavCacheStatus::Loaded);
}

struct Damage {
    const char* name;
    std::function<void(Bytes&)> apply;
    NavCacheStatus expected;
};

// Header: "KNAV", u32 version @4, u64 source hash @8, u64 tile checksum @16, u32 size @24.
void Rechecksum(Bytes& b) {
    const uint64_t sum = eng::NavHashBytes(b.data() + 32, b.size() - 32);
    std::memcpy(b.data() + 16, &sum, sizeof sum);
}

// Detour's view of the tile inside a cache file, to forge one index and re-sign the file.
dtMeshHeader TileHeader(const Bytes& b) {
    dtMeshHeader h;
    std::memcpy(&h, b.data() + 32, sizeof h);
    return h;
}
std::size_t PolysAt(const dtMeshHeader& h) {
    return 32 + dtAlign4(sizeof(dtMeshHeader)) + dtAlign4(static_cast<int>(sizeof(float)) * 3 * h.vertCount);
}
std::size_t DetailMeshesAt(const dtMeshHeader& h) {
    return PolysAt(h) + dtAlign4(static_cast<int>(sizeof(dtPoly)) * h.polyCount) +
           dtAlign4(static_cast<int>(sizeof(dtLink)) * h.maxLinkCount);
}
std::size_t DetailTrisAt(const dtMeshHeader& h) {
    return DetailMeshesAt(h) + dtAlign4(static_cast<int>(sizeof(dtPolyDetail)) * h.detailMeshCount) +
           dtAlign4(static_cast<int>(sizeof(float)) * 3 * h.detailVertCount);
}
std::size_t TreeAt(const dtMeshHeader& h) { return DetailTrisAt(h) + dtAlign4(4 * h.detailTriCount); }

class NavMeshCacheDamageTest : public NavMeshCacheTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(NavMeshCacheDamageTest, IsDetectedRebuiltAndRewritten) {
    Bake();
    Bytes bytes = ReadAll(file);
    ASSERT_GT(bytes.size(), 64u);
    GetParam().apply(bytes);
    WriteAll(file, bytes);

    const Outcome o = LoadFresh(file);
    ASSERT_TRUE(o.built);
    EXPECT_EQ(o.status, GetParam().expected);
    EXPECT_EQ(o.geometryBuilds, 1);
    EXPECT_GT(o.pathLength, 17.f);
    EXPECT_EQ(LoadFresh(file).status, NavCacheStatus::Loaded) << "the rebuilt mesh was written back";
}

INSTANTIATE_TEST_SUITE_P(
    Files, NavMeshCacheDamageTest,
    ::testing::Values(
        Damage{"Empty", [](Bytes& b) { b.clear(); }, NavCacheStatus::BadMagic},
        Damage{"NotACache", [](Bytes& b) { b = {'h', 'e', 'l', 'l', 'o'}; }, NavCacheStatus::BadMagic},
        Damage{"WrongMagic", [](Bytes& b) { b[1] = 'X'; }, NavCacheStatus::BadMagic},
        Damage{"WrongVersion", [](Bytes& b) { b[4] = 99; }, NavCacheStatus::BadVersion},
        Damage{"HeaderCut", [](Bytes& b) { b.resize(20); }, NavCacheStatus::BadSize},
        Damage{"Truncated", [](Bytes& b) { b.resize(b.size() / 2); }, NavCacheStatus::BadSize},
        Damage{"Padded", [](Bytes& b) { b.insert(b.end(), 16, 0); }, NavCacheStatus::BadSize},
        Damage{"FlippedTileByte", [](Bytes& b) { b[b.size() - 7] ^= 0x5a; }, NavCacheStatus::Corrupt},
        Damage{"ForeignSourceHash", [](Bytes& b) { b[9] ^= 1; }, NavCacheStatus::Stale},
        // A tile whose own polygon count disagrees with its size, with a matching checksum:
        // Detour would read past the end of it. (polyCount is the 7th int of Detour's tile header.)
        Damage{"ForgedTileCounts",
               [](Bytes& b) {
                   b[32 + 6 * 4] += 1;
                   Rechecksum(b);
               },
               NavCacheStatus::Corrupt},
        // Sizes that add up but an index inside that points out of its section: Detour would
        // follow it unchecked on the first query.
        Damage{"ForgedCornerIndex",
               [](Bytes& b) {
                   const dtMeshHeader h = TileHeader(b);
                   const auto corner = static_cast<unsigned short>(h.vertCount);
                   std::memcpy(b.data() + PolysAt(h) + offsetof(dtPoly, verts), &corner, sizeof corner);
                   Rechecksum(b);
               },
               NavCacheStatus::Corrupt},
        // Detour's nearest-edge search needs a detail triangle with distances that do not
        // overflow; without one it reads through a null vertex.
        Damage{"VertexOutsideTheWorld",
               [](Bytes& b) {
                   const float far = 3e38f;
                   std::memcpy(b.data() + 32 + dtAlign4(sizeof(dtMeshHeader)), &far, sizeof far);
                   Rechecksum(b);
               },
               NavCacheStatus::Corrupt},
        // Queries step over the tile grid, whose cells are as wide as the tile.
        Damage{"SliverOfATile",
               [](Bytes& b) {
                   dtMeshHeader h = TileHeader(b);
                   h.bmax[2] = h.bmin[2] + 0.01f;
                   std::memcpy(b.data() + 32, &h, sizeof h);
                   Rechecksum(b);
               },
               NavCacheStatus::Corrupt},
        Damage{"PolygonWithoutDetailTriangles",
               [](Bytes& b) {
                   b[DetailMeshesAt(TileHeader(b)) + offsetof(dtPolyDetail, triCount)] = 0;
                   Rechecksum(b);
               },
               NavCacheStatus::Corrupt},
        Damage{"PolygonWithoutOutline",
               [](Bytes& b) {
                   const dtMeshHeader h = TileHeader(b);
                   for (int tri = 0; tri < h.detailTriCount; ++tri) b[DetailTrisAt(h) + 4 * tri + 3] = 0;
                   Rechecksum(b);
               },
               NavCacheStatus::Corrupt},
        Damage{"ForgedDetailTriangle",
               [](Bytes& b) {
                   b[DetailTrisAt(TileHeader(b))] = 0xff;
                   Rechecksum(b);
               },
               NavCacheStatus::Corrupt},
        Damage{"ForgedTreeLeaf",
               [](Bytes& b) {
                   const dtMeshHeader h = TileHeader(b);
                   ASSERT_GT(h.bvNodeCount, 0);
                   const int leaf = h.polyCount;
                   std::memcpy(b.data() + TreeAt(h) + offsetof(dtBVNode, i), &leaf, sizeof leaf);
                   Rechecksum(b);
               },
               NavCacheStatus::Corrupt}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(NavMeshCacheTest, ACacheOfOtherGeometryOrSettingsIsStale) {
    Level moved;
    moved.wallZ = 0.f;  // the wall now ends at z = 8
    Level wider;
    wider.settings.agentRadius = 0.6f;
    for (const Level& level : {moved, wider}) {
        Bake();
        const Outcome o = LoadFresh(file, level);
        ASSERT_TRUE(o.built);
        EXPECT_EQ(o.status, NavCacheStatus::Stale);
        EXPECT_EQ(o.geometryBuilds, 1);
        EXPECT_EQ(LoadFresh(file, level).status, NavCacheStatus::Loaded);
    }
    // The moved wall's mesh really is the moved one: the detour round its end is longer.
    EXPECT_GT(LoadFresh(file, moved).pathLength, LoadFresh(file).pathLength + 2.f);
}

TEST(NavMeshCachePath, SitsBesideTheScene) {
    EXPECT_EQ(eng::NavMeshCache::PathForScene("Scenes/Stage_0_1.scene.json"), "Scenes/Stage_0_1.navmesh");
    EXPECT_EQ(eng::NavMeshCache::PathForScene("Scenes/Odd"), "Scenes/Odd.navmesh");
}

}  // namespace
