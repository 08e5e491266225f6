// The composed models: each one the list names loads through the engine's reader with its
// faces the right way out (the tool and the reader mirror x consistently), the two sides
// read as their team colours, the output is the same on every run, and a bad list is refused
// with file, place and reason.

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include <unistd.h>
#include <nlohmann/json.hpp>

#include "engine/assets/AssetCache.h"
#include "engine/assets/ContentRoot.h"
#include "engine/assets/Model.h"
#include "engine/assets/ModelAssets.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/LoadReport.h"

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> ModelNames() {
    const auto doc = nlohmann::json::parse(ReadFile(KORVANE_MODEL_LIST));
    std::vector<std::string> names;
    for (const auto& m : doc["models"]) names.push_back(m["name"].get<std::string>());
    return names;
}

// Runs the tool; returns its exit status and what it printed on stderr.
int RunTool(const std::string& list, const fs::path& out, std::string& errors) {
    const fs::path log = fs::temp_directory_path() / ("korvane_modelgen_test-" + std::to_string(getpid()) + ".log");
    const std::string command =
        std::string(KORVANE_MODELGEN) + " --list '" + list + "' --out '" + out.string() + "' 2>'" + log.string() + "'";
    const int status = std::system(command.c_str());
    errors = ReadFile(log);
    return WEXITSTATUS(status);
}

TEST(ModelGenTest, EveryModelLoadsWithItsFacesOutwardAndItsTeamColour) {
    const eng::ContentRoot content{fs::path(KORVANE_GENERATED_CONTENT_DIR)};
    eng::AssetCache cache(content);
    eng::RegisterModelAssets(eng::ComponentRegistry::Instance(), cache);
    for (const std::string& name : ModelNames()) {
        SCOPED_TRACE(name);
        eng::LoadReport report;
        report.SetLogging(false);
        const auto* model = cache.LoadNow<eng::Model>("Assets/GameMain/Sources/Models/" + name + ".gltf", &report);
        ASSERT_NE(model, nullptr) << report.ToString();
        EXPECT_EQ(report.Messages().size(), 0u) << report.ToString();
        ASSERT_FALSE(model->meshes.empty());
        float blue = 0, red = 0;  // surface area of each side's colours
        for (const auto& mesh : model->meshes) {
            ASSERT_GT(mesh->TriangleCount(), 0);
            int inward = 0;
            for (int t = 0; t < mesh->TriangleCount(); ++t) {
                const int a = mesh->triangles[t * 3], b = mesh->triangles[t * 3 + 1], c = mesh->triangles[t * 3 + 2];
                const eng::Vector3 face = eng::Vector3::Cross(mesh->vertices[b] - mesh->vertices[a],
                                                              mesh->vertices[c] - mesh->vertices[a]);
                if (eng::Vector3::Dot(face, mesh->normals[a]) <= 0) ++inward;
                const eng::Color col = mesh->colors[a];
                if (col.b > col.r + 0.25f) blue += face.Magnitude();
                if (col.r > col.b + 0.25f) red += face.Magnitude();
            }
            EXPECT_EQ(inward, 0) << mesh->GetName();
        }
        // The player's cars (100xx) are blue at a glance, the enemies' (101xx, 102xx, 10005) red.
        const bool enemy = name.starts_with("Car101") || name.starts_with("Car102") || name == "Car10005" ||
                           name.starts_with("Turret");
        if (enemy) {
            EXPECT_GT(red, 4 * blue);
        } else if (name.starts_with("Car100")) {
            EXPECT_GT(blue, 4 * red);
        }
    }
}

// Figures are node trees, so clips can turn a limb with everything below it; each joint sits
// where its parent's part ends (an arm hangs from the shoulder, not from the hips).
TEST(ModelGenTest, FiguresAreJointTreesWithTheLimbsClipsMove) {
    const eng::ContentRoot content{fs::path(KORVANE_GENERATED_CONTENT_DIR)};
    eng::AssetCache cache(content);
    eng::RegisterModelAssets(eng::ComponentRegistry::Instance(), cache);
    const char* figures[] = {"Soldier60000", "Soldier60001", "Soldier60002", "Soldier60004", "Hostage60003"};
    const std::pair<const char*, const char*> joints[] = {
        {"Torso", "Hips"},           {"Head", "Torso"},          {"UpperArmL", "Torso"},    {"LowerArmL", "UpperArmL"},
        {"UpperArmR", "Torso"},      {"LowerArmR", "UpperArmR"}, {"Weapon", "LowerArmR"},   {"UpperLegL", "Hips"},
        {"LowerLegL", "UpperLegL"},  {"UpperLegR", "Hips"},      {"LowerLegR", "UpperLegR"}};
    for (const char* name : figures) {
        SCOPED_TRACE(name);
        const auto* model = cache.LoadNow<eng::Model>(std::string("Assets/GameMain/Sources/Models/") + name + ".gltf");
        ASSERT_NE(model, nullptr);
        const int hips = model->FindNode("Hips");
        ASSERT_GE(hips, 0);
        EXPECT_EQ(model->roots, std::vector<int>{hips});
        for (const auto& [child, parent] : joints) {
            const int c = model->FindNode(child), p = model->FindNode(parent);
            ASSERT_GE(c, 0) << child;
            ASSERT_GE(p, 0) << parent;
            const auto& kids = model->nodes[static_cast<std::size_t>(p)].children;
            EXPECT_NE(std::find(kids.begin(), kids.end(), c), kids.end()) << child << " under " << parent;
        }
        // Left is -x in the engine: the reader's mirroring keeps the sides where the list put them.
        EXPECT_LT(model->nodes[static_cast<std::size_t>(model->FindNode("UpperArmL"))].position.x, 0.f);
    }
}

TEST(ModelGenTest, OutputIsTheSameOnEveryRun) {
    const fs::path out = fs::temp_directory_path() / ("korvane_modelgen_again-" + std::to_string(getpid()));
    fs::remove_all(out);
    std::string errors;
    ASSERT_EQ(RunTool(KORVANE_MODEL_LIST, out, errors), 0) << errors;
    const fs::path built = fs::path(KORVANE_GENERATED_CONTENT_DIR) / "Assets/GameMain/Sources/Models";
    for (const std::string& name : ModelNames()) EXPECT_EQ(ReadFile(out / (name + ".gltf")), ReadFile(built / (name + ".gltf"))) << name;
    fs::remove_all(out);
}

TEST(ModelGenTest, BadListsAreRefusedWithFileAndPlace) {
    struct Case {
        const char* list;
        const char* message;  // what stderr must hold after the file name
    };
    const Case cases[] = {
        {R"({"models": [{"name": "A", "parts": [{"shape": "blob"}]}]})", "models[0].parts[0].shape: unknown shape"},
        {R"({"models": [{"name": "A", "parts": [{"shape": "box", "color": "teal-ish"}]}]})", "models[0].parts[0].color"},
        {R"({"models": [{"name": "../A", "parts": [{"shape": "box"}]}]})", "models[0].name"},
        {R"({"models": [{"name": "A", "parts": [{"use": "missing"}]}]})", "models[0].parts[0].use: no such group"},
        {R"({"groups": {"g": [{"use": "g"}]}, "models": [{"name": "A", "parts": [{"use": "g"}]}]})", "nest too deeply"},
        {R"({"models": [{"name": "A", "parts": [{"shape": "box", "sizee": 1}]}]})", "parts[0].sizee: unknown key"},
        {R"({"models": [{"name": "A", "parts": [])", "parse error at line 1"},
        {R"({"models": [{"name": "A", "nodes": {"B": {"position": [0, 0, 0], "parent": "C"}}, "parts": [{"shape": "box"}]}]})",
         "models[0].nodes.B.parent: no such node 'C'"},
        {R"({"models": [{"name": "A", "nodes": {"B": {"position": [0, 0, 0], "parent": "C"}, "C": {"position": [0, 0, 0], "parent": "B"}}, "parts": [{"shape": "box"}]}]})",
         "nodes form a loop"},
    };
    const fs::path list = fs::temp_directory_path() / ("korvane_models-" + std::to_string(getpid()) + ".json");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        std::ofstream(list) << c.list;
        std::string errors;
        EXPECT_EQ(RunTool(list.string(), fs::temp_directory_path() / ("korvane_modelgen_bad-" + std::to_string(getpid())), errors), 1);
        EXPECT_NE(errors.find(list.string()), std::string::npos) << errors;
        EXPECT_NE(errors.find(c.message), std::string::npos) << errors;
    }
    fs::remove(list);
}

}  // namespace
