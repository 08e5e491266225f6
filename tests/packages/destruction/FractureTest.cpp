// Breaking meshes into chunks: every chunk is a closed solid, together they hold exactly the
// volume of what broke, a prop really breaks into several pieces, and a model is broken once.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/assets/AssetCache.h"
#include "engine/assets/OverlayAssetSource.h"
#include "engine/assets/Model.h"
#include "engine/assets/ModelAssets.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/LoadReport.h"
#include "engine/core/MeshPrimitives.h"
#include "engine/core/Quaternion.h"
#include "engine/core/World.h"
#include "packages/destruction/Fracture.h"
#include "packages/destruction/FractureCache.h"

namespace {

using eng::Vector3;
using pkg::Fracture;

// Scales along the mesh's own axes, then turns, then moves. The scales used here are positive, so
// the winding survives, and the sign of the volume depends on it. The given colour replaces the
// one the mesh had.
std::vector<Fracture::Triangle> Placed(const eng::Mesh& mesh, Vector3 offset, Vector3 scale, Vector3 euler,
                                       eng::Color color) {
    const eng::Quaternion turn = eng::Quaternion::Euler(euler);
    auto place = [&](Vector3 p) { return turn * Vector3{p.x * scale.x, p.y * scale.y, p.z * scale.z} + offset; };
    std::vector<Fracture::Triangle> out;
    for (Fracture::Triangle t : Fracture::TrianglesOf(mesh)) out.push_back({place(t.a), place(t.b), place(t.c), color});
    return out;
}

// A prop-like set of overlapping convex solids in three colours.
std::vector<Fracture::Triangle> Composite() {
    const eng::Color wood{0.66f, 0.45f, 0.25f, 1}, dark{0.43f, 0.28f, 0.14f, 1}, metal{0.44f, 0.48f, 0.52f, 1};
    std::vector<Fracture::Triangle> all = Placed(*eng::MeshPrimitives::Cube(), {0, 0.5f, 0}, {1, 1, 1}, {}, wood);
    for (const auto& part : {Placed(*eng::MeshPrimitives::Cube(), {0, 0.5f, 0.5f}, {0.12f, 1.2f, 0.03f}, {0, 0, 45}, dark),
                             Placed(*eng::MeshPrimitives::Cylinder(10), {0.8f, 0.4f, 0}, {0.3f, 0.4f, 0.3f}, {}, metal),
                             Placed(*eng::MeshPrimitives::Cone(8), {-0.7f, 0.3f, 0.2f}, {0.4f, 0.6f, 0.4f}, {0, 30, 0}, dark),
                             Placed(*eng::MeshPrimitives::Sphere(10, 6), {0, 1.2f, 0}, {0.5f, 0.4f, 0.5f}, {}, metal)})
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Closed: welded corner by corner, every edge is met once in each direction.
bool IsClosed(const eng::Mesh& mesh, std::string* why) {
    using Key = std::tuple<long long, long long, long long>;
    // Corners are compared by position, since faces may hold separate vertices for the same point.
    // Rounding to a ten-thousandth of a unit welds small differences: 0.50003 and 0.49998 both
    // become 5000.
    auto key = [](Vector3 p) { return Key{std::llround(p.x * 1e4), std::llround(p.y * 1e4), std::llround(p.z * 1e4)}; };
    std::map<std::pair<Key, Key>, int> edges;
    for (const Fracture::Triangle& t : Fracture::TrianglesOf(mesh)) {
        const Key k[3] = {key(t.a), key(t.b), key(t.c)};
        // An edge whose two ends weld to one point is not counted, so a mesh that has shrunk to
        // points ends up with no edges at all.
        for (int i = 0; i < 3; ++i)
            if (k[i] != k[(i + 1) % 3]) ++edges[{k[i], k[(i + 1) % 3]}];
    }
    for (const auto& [edge, count] : edges) {
        auto back = edges.find({edge.second, edge.first});
        // Only the balance of the two directions matters. An edge met twice one way and twice the
        // other passes, as where two solids touch along it, while one met once with no way back
        // marks a hole.
        if (back == edges.end() || back->second != count) {
            if (why) *why = "an edge meets " + std::to_string(count) + " time(s) one way and " +
                            std::to_string(back == edges.end() ? 0 : back->second) + " the other";
            return false;
        }
    }
    // A mesh without edges has no surface and does not count as closed.
    return !edges.empty();
}

// Splits the input with a fixed seed and checks each chunk alone, then the sum of them all. The
// ASSERT lines leave only this helper, so the calling test goes on with its next case.
void ExpectWholeChunks(const std::vector<Fracture::Triangle>& input, int cells, const std::string& what) {
    SCOPED_TRACE(what + ", " + std::to_string(cells) + " cells");
    const float volume = Fracture::Volume(input);
    // The tolerances below are fractions of this volume, so it has to be positive for them to mean
    // anything.
    ASSERT_GT(volume, 0.f);
    const std::vector<Fracture::Chunk> chunks = Fracture::Split(input, cells, 7);
    ASSERT_FALSE(chunks.empty());
    // The cell count is an upper limit, as a cell may end up without a chunk.
    EXPECT_LE(static_cast<int>(chunks.size()), cells);
    if (cells >= 4) {
        EXPECT_GE(chunks.size(), 3u) << "a real break gives several pieces";
    }
    float sum = 0.f;
    for (const Fracture::Chunk& chunk : chunks) {
        std::string why;
        EXPECT_TRUE(IsClosed(*chunk.mesh, &why)) << why;
        // Measured again from the mesh rather than taken from the chunk, so that the stored volume
        // is tested too. A negative value would mean faces wound inward.
        const float own = Fracture::Volume(*chunk.mesh);
        EXPECT_GT(own, 0.f) << "wound outward";
        EXPECT_NEAR(own, chunk.volume, 1e-4f * volume);
        EXPECT_EQ(chunk.mesh->normals.size(), chunk.mesh->vertices.size());
        EXPECT_EQ(chunk.mesh->colors.size(), chunk.mesh->vertices.size());
        sum += own;
    }
    // For the unit cube each chunk may be off by 0.0001 and the total by 0.0002, so a lost or
    // doubled sliver larger than that shows up here.
    EXPECT_NEAR(sum, volume, 2e-4f * volume);
}

TEST(Fracture, ChunksAreClosedAndAddUpToTheWhole) {
    const std::vector<Fracture::Triangle> cube = Fracture::TrianglesOf(*eng::MeshPrimitives::Cube());
    EXPECT_NEAR(Fracture::Volume(cube), 1.f, 1e-5f);
    // With 1 or 2 cells the check for at least three pieces is skipped; from 5 upward it applies.
    for (int cells : {1, 2, 5, 8, 13}) {
        ExpectWholeChunks(cube, cells, "cube");
        ExpectWholeChunks(Composite(), cells, "composite");
    }
}

TEST(Fracture, EverySeedGivesClosedChunks) {
    // Curved solids put cut planes next to corners and along thin faces; no seed may leave a
    // chunk open.
    const std::vector<Fracture::Triangle> composite = Composite();
    for (std::uint32_t seed = 1; seed <= 24; ++seed)
        for (const Fracture::Chunk& chunk : Fracture::Split(composite, 8, seed)) {
            std::string why;
            EXPECT_TRUE(IsClosed(*chunk.mesh, &why)) << "seed " << seed << ": " << why;
        }
}

TEST(Fracture, SameInputSameChunks) {
    const auto a = Fracture::Split(Composite(), 8, 3), b = Fracture::Split(Composite(), 8, 3),
               other = Fracture::Split(Composite(), 8, 4);
    // Stops the test on a mismatch, because the loop below uses one index for both lists.
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].mesh->vertices.size(), b[i].mesh->vertices.size());
        // Compared exactly, without a tolerance: the same input, cell count and seed must repeat
        // to the last bit.
        EXPECT_EQ(a[i].centroid, b[i].centroid);
    }
    EXPECT_NE(a[0].centroid, other[0].centroid) << "the seed picks the cells";
}

TEST(Fracture, EmptyOrOpenInputIsHandled) {
    EXPECT_TRUE(Fracture::Split({}, 8, 1).empty());
    eng::Mesh broken;
    broken.vertices = {{0, 0, 0}, {1, 0, 0}};
    broken.triangles = {0, 1, 5};  // index out of range: skipped
    EXPECT_TRUE(Fracture::TrianglesOf(broken).empty());
    // An open sheet has no inside: it still splits (into open pieces) rather than hang or fail.
    const auto sheet = Fracture::Split(Fracture::TrianglesOf(*eng::MeshPrimitives::Plane(4)), 6, 1);
    // Only the number of pieces is checked, since IsClosed would rightly reject pieces of an open
    // sheet.
    EXPECT_FALSE(sheet.empty());
    EXPECT_LE(sheet.size(), 6u);
}

// The asset cache is built on the content source, so content is declared before it: it is
// constructed first and destroyed last. The folder and the model loader are set up in the
// constructor, before a test can call Load.
class PropModels : public ::testing::Test {
protected:
    PropModels() : cache(content) {
        content.AddFolder(KORVANE_GENERATED_CONTENT_DIR);
        eng::RegisterModelAssets(eng::ComponentRegistry::Instance(), cache);
        report.SetLogging(false);
    }
    eng::Model* Load(const std::string& name) {
        return cache.LoadNow<eng::Model>("Assets/GameMain/Sources/Models/" + name + ".gltf", &report);
    }
    eng::World world;
    eng::OverlayAssetSource content;
    eng::AssetCache cache;
    eng::LoadReport report;
};

TEST_F(PropModels, CrateAndFenceBreakIntoWholePiecesOnce) {
    for (const char* name : {"PropCrate", "PropFence"}) {
        SCOPED_TRACE(name);
        eng::Model* model = Load(name);
        ASSERT_NE(model, nullptr);
        // Hides the fixture's asset cache of the same name; Load has already used that one for
        // this model.
        pkg::FractureCache& cache = pkg::FractureCache::Current();
        const pkg::FractureCache::Pieces& pieces = cache.Get(*model, 8, 1);
        // Compares addresses, not contents: a second fracture with equal pieces would fail here.
        EXPECT_EQ(&cache.Get(*model, 8, 1), &pieces) << "made once, then shared";
        EXPECT_GE(pieces.pieces.size(), 4u);
        float sum = 0.f;
        for (const pkg::FractureCache::Piece& piece : pieces.pieces) {
            std::string why;
            EXPECT_TRUE(IsClosed(*piece.mesh, &why)) << why;
            sum += Fracture::Volume(*piece.mesh);
        }
        // The pieces are measured from their meshes and compared with the stored total, within a
        // ten-thousandth of it.
        EXPECT_NEAR(sum, pieces.volume, 1e-4f * pieces.volume);
        EXPECT_GT(pieces.volume, 0.f);
        EXPECT_NE(pieces.material.Get(), nullptr);
    }
    // Four Get calls on two models leave two entries. The count relies on the cache holding
    // nothing when the test began.
    EXPECT_EQ(pkg::FractureCache::Current().Size(), 2u);
}

}  // namespace
