/*
 * Loads textures, materials and meshes from memory and checks either the values that arrive or the
 * errors that are reported. A test adds file contents to the source under a name and calls LoadNow
 * on the cache, which goes through the loaders registered in SetUp and puts problems in the given
 * LoadReport. The source has to be declared before the cache, because the cache is constructed
 * from it and members are built in declaration order.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/assets/AssetCache.h"
#include "engine/assets/MemoryAssetSource.h"
#include "engine/core/LoadReport.h"
#include "engine/core/Material.h"
#include "engine/core/Mesh.h"
#include "engine/core/Texture2D.h"
#include "engine/render/ImageFile.h"
#include "engine/render/RenderAssetLoaders.h"

using namespace eng;

namespace {

std::string Png(int w, int h) {
    // Write one, read the bytes back: the loader sees what a content PNG looks like.
    std::vector<uint8_t> rgba(static_cast<std::size_t>(w * h * 4), 0);
    // Red counts up by 40 a pixel from the top left and alpha is full. In a 2 by 3 image the
    // second pixel of the top row gets 40, and in a bottom-up texture its red sits at byte (2 * 2
    // + 1) * 4 = 20. Red stays distinct up to pixel 6, since 7 * 40 = 280 wraps in a byte.
    for (int i = 0; i < w * h; ++i) rgba[static_cast<std::size_t>(i * 4)] = static_cast<uint8_t>(i * 40), rgba[static_cast<std::size_t>(i * 4 + 3)] = 255;
    // The process id keeps test processes that run side by side from overwriting each other's
    // file.
    const auto path = std::filesystem::temp_directory_path() / ("korvane-test-" + std::to_string(::getpid()) + ".png");
    std::string error;
    EXPECT_TRUE(ImageFile::WritePng(path, w, h, rgba, error)) << error;
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(path);
    return bytes;
}

class RenderAssets : public ::testing::Test {
protected:
    void SetUp() override { RegisterRenderAssetLoaders(cache); }
    MemoryAssetSource source;
    AssetCache cache{source};
    LoadReport report;
};

}  // namespace

TEST_F(RenderAssets, MaterialReadsItsFieldsAndItsTexture) {
    source.Add("Tex/Stripe.png", Png(2, 3));
    source.Add("Mat/Bar.mat.json", R"({"format": "material/1", "shader": "Transparent", "color": "#FF000080",
        "texture": "Tex/Stripe.png", "floats": {"_Progress": 0.5}, "offsets": {"_MaskTex": [0.25, 0]}})");
    report.SetLogging(false);
    auto* m = cache.LoadNow<Material>("Mat/Bar.mat.json", &report);
    ASSERT_NE(m, nullptr) << report.ToString();
    EXPECT_FALSE(report.HasErrors()) << report.ToString();
    EXPECT_EQ(m->shader, ShaderKind::Transparent);
    // The last two digits of the colour are alpha: hex 80 is 128, so 128 / 255.
    EXPECT_NEAR(m->color.a, 128.f / 255.f, 1e-6f);
    EXPECT_FLOAT_EQ(m->GetFloat("_Progress"), 0.5f);
    EXPECT_EQ(m->GetTextureOffset("_MaskTex"), (Vector2{0.25f, 0}));
    // The material holds its texture through a more general type, so the cast also proves that a
    // Texture2D was loaded.
    auto* tex = dynamic_cast<Texture2D*>(m->mainTexture.Get());
    ASSERT_NE(tex, nullptr);
    EXPECT_EQ(tex->Width(), 2);
    EXPECT_EQ(tex->Height(), 3);
    // Rows are kept bottom-up: the PNG's first (top) row is the texture's last.
    EXPECT_EQ(tex->Pixels()[static_cast<std::size_t>((2 * 2 + 1) * 4)], 40);
}

TEST_F(RenderAssets, BadContentIsReportedWithFileAndPlace) {
    struct Case {
        const char* name;
        const char* text;
        // The place inside the file: a dotted field path, or a line and column when the JSON
        // itself does not parse. It is empty when the fault concerns the file as a whole.
        const char* path;
        const char* says;
    };
    // The text of g.mat.json ends after 25 characters, so the parser stops at column 26.
    const Case cases[] = {
        {"a.mat.json", R"({"format": "material/1", "color": "red-ish"})", "color", "colour"},
        {"b.mat.json", R"({"format": "material/1", "shader": "Glass"})", "shader", "Lit"},
        {"c.mat.json", R"({"format": "material/1", "texture": "missing.png"})", "texture", "missing.png"},
        {"d.mat.json", R"({"format": "material/1", "floats": {"_Progress": "full"}})", "floats._Progress", "number"},
        {"e.mesh.json", R"({"format": "mesh/1", "vertices": [[0,0,0]], "triangles": [0, 0, 1]})", "", "outside"},
        {"f.mesh.json", R"({"format": "mesh/1", "vertices": [[0,0]]})", "vertices[0]", "[x, y, z]"},
        {"g.mat.json", R"({"format": "material/1", )", "line 1, column 26", "malformed"},
        {"h.png", "not an image", "", "PNG"},
        {"i.mat.json", R"({"format": 1})", "format", "material/1"},
        {"j.mesh.json", R"({"format": {"mesh": 1}})", "format", "mesh/1"},
    };
    for (const Case& c : cases) {
        source.Add(c.name, c.text);
        // A new report for each case, so that the first message belongs to this file and not to an
        // earlier one.
        LoadReport r;
        r.SetLogging(false);
        const std::string name = c.name;
        // The extension picks the type to load. The casts to Asset* give the three branches one
        // common type, which the conditional operator needs.
        Asset* a = name.ends_with(".png") ? static_cast<Asset*>(cache.LoadNow<Texture2D>(name, &r))
                   : name.ends_with(".mesh.json") ? static_cast<Asset*>(cache.LoadNow<Mesh>(name, &r))
                                                  : static_cast<Asset*>(cache.LoadNow<Material>(name, &r));
        // Has to stop the test, because front() below must not be called on an empty list.
        ASSERT_TRUE(r.HasErrors()) << c.name;
        const LoadMessage& msg = r.Messages().front();
        EXPECT_EQ(msg.file, c.name);
        EXPECT_EQ(msg.path, c.path) << c.name << ": " << r.ToString();
        EXPECT_NE(r.ToString().find(c.says), std::string::npos) << c.name << ": " << r.ToString();
        // Broken meshes, images and unparsable JSON must give no asset at all. For the materials
        // that parse but hold a bad value only the report is checked.
        if (name.ends_with(".mesh.json") || name.ends_with(".png") || name == "g.mat.json") {
            EXPECT_EQ(a, nullptr) << c.name;
        }
    }
}

TEST_F(RenderAssets, MeshFileGetsNormalsAndBounds) {
    source.Add("m.mesh.json", R"({"format": "mesh/1", "vertices": [[0,0,0],[0,0,2],[2,0,0]], "triangles": [0,1,2]})");
    auto* mesh = cache.LoadNow<Mesh>("m.mesh.json", &report);
    ASSERT_NE(mesh, nullptr) << report.ToString();
    // The file has no normals, so the loader must have computed them: (0,0,2) cross (2,0,0) is
    // (0,4,0), which normalises to up. at() throws if the array is empty instead of reading past
    // its end.
    EXPECT_EQ(mesh->normals.at(0), Vector3::Up());
    EXPECT_EQ(mesh->bounds.Max(), (Vector3{2, 0, 2}));
}
