// glTF models: what a file holds arrives in engine space (x mirrored, winding turned, colours
// to sRGB), side files stay inside the content root, broken files are refused with file and
// reason, and ModelRenderer builds the hierarchy once, also across clones and saved scenes.

#include <cstring>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/assets/AssetCache.h"
#include "engine/assets/MemoryAssetSource.h"
#include "engine/assets/ModelAssets.h"
#include "engine/assets/ModelRenderer.h"
#include "engine/assets/SceneLoader.h"
#include "engine/assets/TinyGltf.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/MeshFilter.h"
#include "engine/core/MeshRenderer.h"
#include "engine/core/RenderComponents.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace {

// Appends `bytes` to buffer 0 as a new view and returns an accessor over it.
int AddAccessor(tinygltf::Model& m, const void* bytes, std::size_t size, int componentType, int type, std::size_t count) {
    // Padding to a multiple of 4 keeps the new view aligned for its component type. The triangle's
    // data takes 36 + 36 + 48 + 6 = 126 bytes, so an accessor added after it starts at 128.
    auto& data = m.buffers[0].data;
    while (data.size() % 4) data.push_back(0);
    tinygltf::BufferView view;
    view.buffer = 0;
    view.byteOffset = data.size();
    view.byteLength = size;
    const auto* b = static_cast<const unsigned char*>(bytes);
    data.insert(data.end(), b, b + size);
    m.bufferViews.push_back(view);
    tinygltf::Accessor a;
    // The accessor's own offset stays 0, so it begins where its view begins.
    a.bufferView = static_cast<int>(m.bufferViews.size() - 1);
    a.componentType = componentType;
    a.type = type;
    a.count = count;
    m.accessors.push_back(a);
    return static_cast<int>(m.accessors.size() - 1);
}

// A "Body" node at (1, 2, 3) turned 90 degrees about y, with a child "Wheel" sharing its mesh:
// one triangle with normals and linear vertex colours, and a red unlit material.
tinygltf::Model MakeTriangleModel() {
    tinygltf::Model m;
    m.asset.version = "2.0";
    // AddAccessor writes into buffer 0, so the buffer has to exist before the first call.
    m.buffers.resize(1);
    // Counter-clockwise seen from +z, which is the front in glTF and agrees with the normals
    // below.
    const float positions[] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    const float normals[] = {0, 0, 1, 0, 0, 1, 0, 0, 1};
    // The third vertex's alpha of 0.5 is there to show that alpha, unlike the colour channels, is
    // not converted.
    const float colors[] = {0.214041f, 0.214041f, 0.214041f, 1, 1, 1, 1, 1, 0, 0, 0, 0.5f};  // 0.5 sRGB grey, white, black
    const uint16_t indices[] = {0, 1, 2};
    tinygltf::Primitive p;
    // The order of these calls fixes the accessor numbers: 0 positions, 1 normals, 2 colours, 3
    // indices. The broken-file cases pick accessors by these numbers.
    p.attributes["POSITION"] = AddAccessor(m, positions, sizeof positions, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3, 3);
    // glTF requires min and max on POSITION. back() is the position accessor only until the next
    // AddAccessor call.
    m.accessors.back().minValues = {0, 0, 0};
    m.accessors.back().maxValues = {1, 1, 0};
    p.attributes["NORMAL"] = AddAccessor(m, normals, sizeof normals, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3, 3);
    p.attributes["COLOR_0"] = AddAccessor(m, colors, sizeof colors, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC4, 3);
    p.indices = AddAccessor(m, indices, sizeof indices, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT, TINYGLTF_TYPE_SCALAR, 3);
    p.material = 0;
    p.mode = TINYGLTF_MODE_TRIANGLES;
    tinygltf::Mesh mesh;
    mesh.name = "Tri";
    mesh.primitives.push_back(p);
    m.meshes.push_back(mesh);
    tinygltf::Material red;
    red.name = "Red";
    red.pbrMetallicRoughness.baseColorFactor = {1, 0, 0, 1};
    red.pbrMetallicRoughness.roughnessFactor = 0.25;
    // The extension has no settings; its presence on the material, even as an empty object, is
    // what makes it unlit.
    red.extensions["KHR_materials_unlit"] = tinygltf::Value(tinygltf::Value::Object());
    m.materials.push_back(red);
    m.extensionsUsed.push_back("KHR_materials_unlit");
    tinygltf::Node body, wheel;
    body.name = "Body";
    body.mesh = 0;
    body.translation = {1, 2, 3};
    // In x, y, z, w order: 0.7071 is the sine and cosine of 45 degrees, half of the 90 degree
    // turn.
    body.rotation = {0, 0.70710678, 0, 0.70710678};
    body.children = {1};
    wheel.name = "Wheel";
    wheel.mesh = 0;
    wheel.scale = {2, 2, 2};
    // The order matters: body is node 0 and wheel node 1, as the child list above and the scene's
    // root list below assume.
    m.nodes = {body, wheel};
    tinygltf::Scene scene;
    scene.nodes = {0};
    m.scenes.push_back(scene);
    m.defaultScene = 0;
    return m;
}

// Returns the file as a string, either glb or JSON text. In the text form the buffer is embedded
// as a base64 data URI, which the side-file test looks for and replaces.
std::string Write(const tinygltf::Model& m, bool binary) {
    tinygltf::TinyGLTF writer;
    std::ostringstream out;
    EXPECT_TRUE(writer.WriteGltfSceneToStream(&m, out, false, binary));
    return out.str();
}

class ModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::ComponentRegistry& registry = eng::ComponentRegistry::Instance();
        eng::RegisterCoreComponents(registry);
        eng::RegisterRenderComponents(registry);
        // Has to run before the first Load, since it is what makes models known to the registry
        // and to this fixture's cache.
        eng::RegisterModelAssets(registry, cache);
        report.SetLogging(false);
    }
    // Failures of successive loads gather in the one report, so a test that needs a clean report
    // must reset it first.
    const eng::Model* Load(const std::string& name) { return cache.LoadNow<eng::Model>(name, &report); }

    eng::World world;
    eng::MemoryAssetSource source;
    eng::AssetCache cache{source};
    eng::LoadReport report;
};

TEST_F(ModelTest, TextAndBinaryFilesArriveInEngineSpace) {
    for (const bool binary : {false, true}) {
        SCOPED_TRACE(binary ? "glb" : "gltf");
        // Different names for the two forms, so the second pass reads its own file instead of
        // getting the first model from the cache.
        const std::string name = binary ? "Models/Tri.glb" : "Models/Tri.gltf";
        source.Add(name, Write(MakeTriangleModel(), binary));
        const eng::Model* model = Load(name);
        ASSERT_NE(model, nullptr) << report.ToString();
        EXPECT_FALSE(report.HasErrors()) << report.ToString();
        EXPECT_EQ(model->GetPath(), name);

        ASSERT_EQ(model->roots, (std::vector<int>{0}));
        ASSERT_EQ(model->nodes.size(), 2u);
        const eng::Model::Node& body = model->nodes[0];
        EXPECT_EQ(body.name, "Body");
        EXPECT_EQ(body.children, (std::vector<int>{1}));
        EXPECT_EQ(body.position, (eng::Vector3{-1, 2, 3}));  // x mirrored
        EXPECT_NEAR(body.rotation.y, -0.70710678f, 1e-6f);   // so is the turn about y
        EXPECT_EQ(model->nodes[1].scale, (eng::Vector3{2, 2, 2}));
        ASSERT_EQ(body.parts.size(), 1u);
        EXPECT_EQ(model->nodes[1].parts[0].mesh, body.parts[0].mesh);  // shared glTF mesh, one engine mesh

        ASSERT_EQ(model->meshes.size(), 1u);
        const eng::Mesh& mesh = *model->meshes[0];
        EXPECT_EQ(mesh.GetName(), "Tri");
        EXPECT_EQ(mesh.vertices[1], (eng::Vector3{-1, 0, 0}));
        EXPECT_EQ(mesh.normals[0], (eng::Vector3{0, 0, 1}));
        EXPECT_EQ(mesh.triangles, (std::vector<int>{0, 2, 1}));  // clockwise seen from the front
        // The face normal by the engine's rule agrees with the stored normal.
        const eng::Vector3 face = eng::Vector3::Cross(mesh.vertices[2] - mesh.vertices[0], mesh.vertices[1] - mesh.vertices[0]);
        // By hand: (0, 1, 0) x (-1, 0, 0) = (0, 0, 1), and its dot product with the normal is 1.
        // With the file's order 0, 1, 2 it would be -1 and the triangle would face away.
        EXPECT_GT(eng::Vector3::Dot(face, mesh.normals[0]), 0.f);
        // Linear 0.214041 is 0.5 in sRGB; the alpha of 0.5 two lines down passes through
        // unchanged.
        EXPECT_NEAR(mesh.colors[0].r, 0.5f, 1e-3f);
        EXPECT_EQ(mesh.colors[1], eng::Color::White());
        EXPECT_NEAR(mesh.colors[2].a, 0.5f, 1e-6f);
        // Mirroring turns the x range 0 to 1 into -1 to 0, so the low corner comes from what was
        // the high end in the file.
        EXPECT_EQ(mesh.bounds.Min(), (eng::Vector3{-1, 0, 0}));

        ASSERT_EQ(model->materials.size(), 1u);
        const eng::Material& red = *model->MaterialOf(body.parts[0]);
        EXPECT_EQ(red.GetName(), "Red");
        EXPECT_EQ(red.shader, eng::ShaderKind::Unlit);
        EXPECT_EQ(red.color, eng::Color::Red());
        // Smoothness is 1 minus roughness: 1 - 0.25.
        EXPECT_FLOAT_EQ(red.smoothness, 0.75f);
    }
}

TEST_F(ModelTest, SideBuffersAreReadBesideTheModelAndNeverOutsideTheContent) {
    tinygltf::Model m = MakeTriangleModel();
    std::string text = Write(m, false);
    // Move the embedded buffer to a side file.
    const auto& data = m.buffers[0].data;
    // The same bytes as the embedded buffer, so the byte length and the views written in the JSON
    // still fit.
    source.Add("Models/Parts/Tri.bin", std::string(data.begin(), data.end()));
    const auto start = text.find("data:application/octet-stream;base64,");
    ASSERT_NE(start, std::string::npos);
    // The URI runs up to its closing quote; the quote itself is kept.
    const auto end = text.find('"', start);
    // The URI is relative to the model's folder, so "Parts/Tri.bin" means Models/Parts/Tri.bin.
    // The replacement is done on a copy, because start and end are used on the same text again
    // below.
    source.Add("Models/Side.gltf", std::string(text).replace(start, end - start, "Parts/Tri.bin"));
    const eng::Model* side = Load("Models/Side.gltf");
    ASSERT_NE(side, nullptr) << report.ToString();
    EXPECT_EQ(side->meshes[0]->VertexCount(), 3);

    // The target exists and holds the right bytes, so the refusal below is not down to a missing
    // or damaged file.
    source.Add("Secret.bin", std::string(data.begin(), data.end()));
    source.Add("Models/Escape.gltf", std::string(text).replace(start, end - start, "../Secret.bin"));
    EXPECT_EQ(Load("Models/Escape.gltf"), nullptr);
    EXPECT_NE(report.ToString().find("Models/Escape.gltf"), std::string::npos) << report.ToString();
}

TEST_F(ModelTest, BrokenFilesAreRefusedWithFileAndReason) {
    struct Case {
        const char* label;
        // A plain function pointer is enough because the lambdas capture nothing; they change the
        // model they are given.
        void (*breakIt)(tinygltf::Model&);
        const char* reason;
    };
    // Every case spoils one thing in an otherwise good model. 1000 positions would need 12000
    // bytes where the view has 36; 2 normals don't match 3 positions; the copied Body keeps its
    // child list, so Wheel gets a second parent; Wheel listing node 0 as its child makes the
    // scene's root a child as well; and material 0 is the only one there is.
    const Case cases[] = {
        {"accessor past its view", [](tinygltf::Model& m) { m.accessors[0].count = 1000; }, "runs past the end"},
        {"index out of range",
         [](tinygltf::Model& m) {
             // The mesh has vertices 0 to 2, so 7 points past them. The new accessor is added
             // after the good one, and the primitive is switched over to it.
             const uint16_t bad[] = {0, 1, 7};
             m.meshes[0].primitives[0].indices =
                 AddAccessor(m, bad, sizeof bad, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT, TINYGLTF_TYPE_SCALAR, 3);
         },
         "out of range"},
        {"no positions", [](tinygltf::Model& m) { m.meshes[0].primitives[0].attributes.erase("POSITION"); }, "POSITION"},
        {"wrong normal count", [](tinygltf::Model& m) { m.accessors[1].count = 2; }, "NORMAL has 2 elements"},
        {"node with two parents", [](tinygltf::Model& m) { m.nodes.push_back(m.nodes[0]); m.nodes.back().name = "Twin"; },
         "already has a parent"},
        {"child cycle", [](tinygltf::Model& m) { m.nodes[1].children = {0}; }, "node 0 cannot be a root"},
        {"missing material", [](tinygltf::Model& m) { m.meshes[0].primitives[0].material = 5; }, "material 5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        tinygltf::Model m = MakeTriangleModel();
        c.breakIt(m);
        // The label makes the name unique, so no case can be answered by a model cached for
        // another.
        const std::string name = std::string("Models/") + c.label + ".gltf";
        source.Add(name, Write(m, false));
        // Starts each case with an empty report, so the reason found below belongs to this file.
        // The new report has logging at its default again, hence the second SetLogging.
        report = {};
        report.SetLogging(false);
        EXPECT_EQ(Load(name), nullptr);
        const std::string text = report.ToString();
        EXPECT_NE(text.find(name), std::string::npos) << text;
        EXPECT_NE(text.find(c.reason), std::string::npos) << text;
    }
    // Inputs that fail at different depths: nothing at all, text that is not JSON, and "{}", which
    // is valid JSON but lacks the asset object glTF demands.
    for (const char* bytes : {"", "not json", "{}", "glTF\x02\0\0\0\x10"}) {
        SCOPED_TRACE(bytes);
        source.Add("Models/Junk.gltf", bytes);
        // The name is the same in every round, so the cache is emptied to keep an earlier round
        // from answering for the new bytes.
        cache.Clear();
        EXPECT_EQ(Load("Models/Junk.gltf"), nullptr);
        EXPECT_NE(report.ToString().find("Models/Junk.gltf"), std::string::npos);
    }
}

TEST_F(ModelTest, ModelRendererBuildsTheHierarchyOnceAcrossClonesAndSavedScenes) {
    source.Add("Models/Tri.gltf", Write(MakeTriangleModel(), false));
    // The layer and castShadows are set on the car alone; the checks below look for both on the
    // parts built from the model.
    source.Add("Scenes/Show.scene.json", R"({"format": "scene/1", "name": "Show", "objects": [
      {"id": 1, "name": "Car", "layer": 9, "components": [
        {"type": "ModelRenderer", "model": {"$asset": "Models/Tri.gltf"}, "castShadows": false}]}]})");
    eng::SceneLoader loader(world, cache);
    eng::Scene* scene = loader.Load("Scenes/Show.scene.json", &report);
    ASSERT_NE(scene, nullptr) << report.ToString();
    eng::GameObject* car = scene->Roots()[0];

    // Car / Tri.gltf / Body (mesh) / Wheel (mesh), on the car's layer.
    auto check = [](const eng::GameObject& root) {
        // The count is the heart of the check. A clone or a reloaded scene that carried the built
        // children along and then built them again would have two here. A failed ASSERT leaves
        // this lambda only, and the test goes on with the next check.
        ASSERT_EQ(root.ChildCount(), 1);
        const eng::GameObject& built = *root.GetChildObject(0);
        // Named after the model's file, without its folder.
        EXPECT_EQ(built.GetName(), "Tri.gltf");
        ASSERT_EQ(built.ChildCount(), 1);
        const eng::GameObject& body = *built.GetChildObject(0);
        EXPECT_EQ(body.GetName(), "Body");
        EXPECT_EQ(body.GetLayer(), 9);
        EXPECT_EQ(body.GetTransform().GetLocalPosition(), (eng::Vector3{-1, 2, 3}));
        ASSERT_EQ(body.ChildCount(), 1);
        const eng::GameObject& wheel = *body.GetChildObject(0);
        EXPECT_EQ(wheel.GetName(), "Wheel");
        // Body and wheel share one glTF mesh, and still each needs a renderer of its own with mesh
        // and material set.
        for (const eng::GameObject* part : {&body, &wheel}) {
            const auto* renderer = part->GetComponent<eng::MeshRenderer>();
            ASSERT_NE(renderer, nullptr);
            ASSERT_NE(renderer->GetMesh(), nullptr);
            EXPECT_EQ(renderer->GetMesh()->GetName(), "Tri");
            ASSERT_NE(renderer->GetSharedMaterial(), nullptr);
            EXPECT_EQ(renderer->GetSharedMaterial()->GetName(), "Red");
            EXPECT_FALSE(renderer->castShadows);
        }
    };
    check(*car);

    // Cloned after the original's hierarchy has been built, which is the case where a second build
    // could slip in.
    const eng::GameObject* clone = eng::Object::Instantiate(*car);
    check(*clone);

    // Saved with the built hierarchy in place; the result is loaded under a new name, so it can't
    // be mistaken for the first scene file.
    const nlohmann::json saved = eng::SceneLoader::Save(*scene, &report);
    source.Add("Scenes/Saved.scene.json", saved.dump());
    eng::Scene* again = loader.Load("Scenes/Saved.scene.json", &report);
    ASSERT_NE(again, nullptr) << report.ToString();
    // The reloaded car must pass the same check: one hierarchy, with layer, mesh, material and
    // shadow setting intact after the round trip.
    check(*again->Roots()[0]);
}

}  // namespace
