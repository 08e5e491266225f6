// Scene loading: hooks run after every reference is in place, in document order; bad content
// is reported with file, JSON path and reason and never stops the load of what is usable.

#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/assets/AssetCache.h"
#include "engine/assets/MemoryAssetSource.h"
#include "engine/assets/SceneDocument.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace {

using assets_test::Log;
using assets_test::Recorder;

// The cache is built from the source, and the loader from the world and the cache, so the members
// must stay declared in this order.
class SceneLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        assets_test::RegisterTestComponents();
        Log().clear();
        report.SetLogging(false);
    }
    eng::World world;
    eng::MemoryAssetSource source;
    eng::AssetCache cache{source};
    eng::SceneLoader loader{world, cache};
    eng::LoadReport report;
};

// Object 10 points forward to 30, which comes last in the document, so its reference can't be
// resolved while objects are read in order. Object 12 is inactive. Object 20 comes from a
// template, and its override points at id 11 of this scene.
const char* kStage = R"({"format": "scene/1", "name": "Stage_0_1", "objects": [
  {"id": 10, "name": "A", "components": [{"type": "Recorder", "other": {"$ref": 30}}],
   "children": [{"id": 11, "name": "B", "components": [{"type": "Recorder", "other": {"$ref": 10}}]},
                {"id": 12, "name": "Off", "active": false, "components": [{"type": "Recorder"}]}]},
  {"id": 20, "template": "Props/Crate.tmpl.json", "position": [4, 0, 9],
   "overrides": {"Crate/Recorder": {"other": {"$ref": 11}}}},
  {"id": 30, "name": "C", "layer": "Obstacles", "tag": "Enemy", "components": [{"type": "Recorder", "value": 2}]}]})";

// Follows one scene through load, first step, save, reload and unload. The log doubles as proof of
// reference order, because Awake writes the name of whatever "other" holds at that moment.
TEST_F(SceneLoaderTest, AwakeAndOnEnableRunInDocumentOrderAfterReferencesResolve) {
    source.Add("Scenes/Stage.scene.json", kStage);
    source.Add("Props/Crate.tmpl.json",
               R"({"format": "template/1", "objects": [{"name": "Crate", "components": [{"type": "Recorder"}]}]})");
    eng::Scene* scene = loader.Load("Scenes/Stage.scene.json", &report);
    ASSERT_NE(scene, nullptr);
    EXPECT_FALSE(report.HasErrors()) << report.ToString();
    EXPECT_EQ(scene->GetName(), "Stage_0_1");
    EXPECT_EQ(world.ActiveScene(), scene);
    // Objects wake depth first, each with Awake directly followed by OnEnable: A, its child B,
    // then the crate, then C. A already names C, which wakes last, so references were filled in
    // before the first hook. "Off" is inactive and logs nothing.
    EXPECT_EQ(Log(), (std::vector<std::string>{"Awake A other=C", "OnEnable A", "Awake B other=A", "OnEnable B",
                                               "Awake Crate other=B", "OnEnable Crate", "Awake C", "OnEnable C"}));
    const auto roots = scene->Roots();
    ASSERT_EQ(roots.size(), 3u);
    EXPECT_EQ(roots[1]->GetTransform().GetLocalPosition(), (eng::Vector3{4, 0, 9}));
    // "Obstacles" is a layer name the world knows by default, at index 9.
    EXPECT_EQ(roots[2]->GetLayer(), 9);
    EXPECT_TRUE(roots[2]->HasTag("Enemy"));
    // Cleared so that the next comparison sees only what the step adds: Start waits for the first
    // frame and isn't run by Load.
    Log().clear();
    world.Step(1.f / 60);
    EXPECT_EQ(Log(), (std::vector<std::string>{"Start A", "Start B", "Start Crate", "Start C"}));

    // Saving writes the same description back.
    const nlohmann::json saved = eng::SceneLoader::Save(*scene, &report);
    source.Add("Scenes/Saved.scene.json", saved.dump());
    eng::Scene* again = loader.Load("Scenes/Saved.scene.json", &report);
    ASSERT_NE(again, nullptr);
    // Saving the reloaded scene must give the same objects as the first save, so nothing is lost
    // or altered on the way through the file.
    EXPECT_EQ(eng::SceneLoader::Save(*again, &report)["objects"], saved["objects"]);
    // Covers both loads and both saves, and counts warnings too, not just errors.
    EXPECT_EQ(report.Messages().size(), 0u) << report.ToString();

    const std::size_t count = world.Scenes().size();
    loader.Unload(*scene);
    EXPECT_EQ(world.Scenes().size(), count - 1);
    // Both scenes carry the same name, so finding the second one shows that only the first was
    // unloaded.
    EXPECT_EQ(world.FindScene("Stage_0_1"), again);
}

// Feeds one broken scene after another through the loader. Each must yield an error with the right
// file, path and reason, and must either fail whole or still give a scene, as the case says.
TEST_F(SceneLoaderTest, BadContentIsReportedWithFileAndPath) {
    struct Case {
        const char* label;
        // Null for the case whose text is too long to write out; the loop builds it.
        const char* scene;
        const char* file;    // the file the message must name
        const char* path;    // the JSON path (or line/column) it must name
        const char* reason;
        bool loads;          // whether the rest of the scene still loads
    };
    // A template that lists itself as a child, for the cycle case. The override case uses it too,
    // so that load can report more than one error.
    source.Add("T/Self.tmpl.json",
               R"({"format": "template/1", "objects": [{"name": "Self", "children": [{"template": "T/Self.tmpl.json"}]}]})");
    source.Add("T/Two.tmpl.json", R"({"format": "template/1", "objects": [{"name": "a"}, {"name": "b"}]})");
    // The comma after "template/1" is left out. The parser objects at the end of the unexpected
    // "objects" token, whose closing quote is column 33, the number the malformed template case
    // expects.
    source.Add("T/Bad.tmpl.json", "{\"format\": \"template/1\" \"objects\": []}");
    // Positions count from 1. In the first case the stray closing brace is the 16th character of
    // the second line: two spaces, nine for the quoted key, a colon, a space, the bracket, a
    // space, then the brace.
    const Case cases[] = {
        {"malformed", "{\"format\": \"scene/1\",\n  \"objects\": [ }", "bad.scene.json", "line 2, column 16",
         "malformed JSON", false},
        {"not an object", "[1, 2]", "bad.scene.json", "", "expected a JSON object", false},
        {"wrong format", R"({"format": "scene/2", "objects": []})", "bad.scene.json", "format", "expected \"scene/1\"",
         false},
        {"wrong field type", R"({"objects": [{"components": [{"type": "Recorder", "value": "ten"}]}]})",
         "bad.scene.json", "objects[0].components[0].value", "expected an integer", true},
        {"missing ref",
         R"({"objects": [{"name": "ok"}, {"children": [{"components": [{"type": "Recorder", "other": {"$ref": 99}}]}]}]})",
         "bad.scene.json", "objects[1].children[0].components[0].other", "no object with id 99", true},
        {"unknown type", R"({"objects": [{"components": [{"type": "Nope"}]}]})", "bad.scene.json",
         "objects[0].components[0].type", "unknown component type 'Nope'", true},
        {"duplicate id", R"({"objects": [{"id": 1}, {"id": 1}]})", "bad.scene.json", "objects[1].id",
         "id 1 is used twice", true},
        {"unknown layer", R"({"objects": [{"layer": "Lava"}]})", "bad.scene.json", "objects[0].layer",
         "unknown layer 'Lava'", true},
        {"template cycle", R"({"objects": [{"template": "T/Self.tmpl.json"}]})", "T/Self.tmpl.json",
         "objects[0].children[0].template", "includes itself", true},
        {"missing template", R"({"objects": [{"name": "ok"}, {"template": "T/Missing.tmpl.json"}]})", "bad.scene.json",
         "objects[1].template", "cannot load template 'T/Missing.tmpl.json': T/Missing.tmpl.json: no file", true},
        {"malformed template", R"({"objects": [{"template": "T/Bad.tmpl.json"}]})", "bad.scene.json",
         "objects[0].template", "T/Bad.tmpl.json: line 1, column 33: malformed JSON", true},
        {"two-root template", R"({"objects": [{"template": "T/Two.tmpl.json"}]})", "bad.scene.json",
         "objects[0].template", "T/Two.tmpl.json: objects: a template holds exactly one root object, found 2", true},
        {"bad override path",
         R"({"objects": [{"template": "T/Self.tmpl.json", "overrides": {"Self/Nowhere/Recorder": {}}}]})",
         "bad.scene.json", "objects[0].overrides[\"Self/Nowhere/Recorder\"]", "no object 'Self/Nowhere'", true},
        {"bad listener", R"({"objects": [{"id": 1, "components": [{"type": "Recorder",
           "OnDone": [{"target": {"$ref": 1, "type": "Recorder"}, "method": "Fly"}]}]}]})",
         "bad.scene.json", "objects[0].components[0].OnDone[0].method", "has no method 'Fly'", true},
        {"too deep", nullptr, "bad.scene.json", "children[0]", "nested deeper than 256", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A fresh report for each case, since an error left from an earlier one could satisfy the
        // checks. Logging has to be switched off again on the new object.
        report = eng::LoadReport();
        report.SetLogging(false);
        std::string text;
        if (c.scene) {
            text = c.scene;
        } else {
            // Opens 300 nested objects and closes them again, which passes the limit of 256 that
            // the message names.
            for (int i = 0; i < 300; ++i) text += "{\"children\": [";
            for (int i = 0; i < 300; ++i) text += "]}";
            text = "{\"objects\": [" + text + "]}";
        }
        // Every case reuses this name, so the loader must notice the new text and not build from
        // the previous case's document.
        source.Add("bad.scene.json", text);
        eng::Scene* scene = loader.Load("bad.scene.json", &report);
        EXPECT_EQ(scene != nullptr, c.loads);
        ASSERT_TRUE(report.HasErrors()) << report.ToString();
        // A load may report several errors, so it is enough that one message fits. That single
        // message must match on severity, file, path and reason together.
        bool found = false;
        for (const eng::LoadMessage& m : report.Messages()) {
            const std::string full = m.ToString();
            if (m.severity == eng::LoadMessage::Severity::Error && m.file == c.file &&
                m.path.find(c.path) != std::string::npos && full.find(c.reason) != std::string::npos)
                found = true;
        }
        EXPECT_TRUE(found) << report.ToString();
        if (scene) {
            // These two cases place a sound object before the broken one; it must come through
            // under its own name.
            if (std::string(c.label) == "missing ref" || std::string(c.label) == "missing template") {
                EXPECT_EQ(scene->Roots().front()->GetName(), "ok");
            }
            // Removes the scene so that scenes don't pile up in the world from case to case.
            loader.Unload(*scene);
        }
    }
}

TEST_F(SceneLoaderTest, MissingSceneFileIsAnError) {
    EXPECT_EQ(loader.Load("Scenes/None.scene.json", &report), nullptr);
    ASSERT_EQ(report.ErrorCount(), 1u);
    EXPECT_EQ(report.Messages()[0].ToString(), "Scenes/None.scene.json: no file 'Scenes/None.scene.json'");
    // A name that climbs out with ".." is refused too. The report still holds the first error, so
    // the new one is read from the back.
    EXPECT_EQ(loader.Load("../Scenes/x.scene.json", &report), nullptr);
    EXPECT_NE(report.Messages().back().text.find("'..'"), std::string::npos);
}

// A scene loaded again is built from the document parsed the first time; an edited file is
// parsed again and its new content is what loads.
TEST_F(SceneLoaderTest, ReloadsUseTheParsedDocumentUntilTheFileChanges) {
    source.Add("Scenes/S.scene.json", R"({"format": "scene/1", "objects": [{"name": "First"}]})");
    // Keeps the address of the parsed document; getting the same address later shows that no
    // second parse replaced it.
    const eng::SceneDocument* parsed = cache.LoadPinnedCurrent<eng::SceneDocument>("Scenes/S.scene.json", report);
    ASSERT_NE(parsed, nullptr);
    // Two rounds, so the document is shown to survive the unloading of a scene built from it, not
    // just a second lookup.
    for (int i = 0; i < 2; ++i) {
        eng::Scene* scene = loader.Load("Scenes/S.scene.json", &report);
        ASSERT_NE(scene, nullptr) << report.ToString();
        EXPECT_EQ(scene->Roots().front()->GetName(), "First");
        loader.Unload(*scene);
        EXPECT_EQ(cache.LoadPinnedCurrent<eng::SceneDocument>("Scenes/S.scene.json", report), parsed);
    }
    // Same name, new content. The old document pointer is not used past this point, because the
    // changed file is parsed anew.
    source.Add("Scenes/S.scene.json", R"({"format": "scene/1", "objects": [{"name": "Second"}]})");
    eng::Scene* scene = loader.Load("Scenes/S.scene.json", &report);
    ASSERT_NE(scene, nullptr) << report.ToString();
    EXPECT_EQ(scene->Roots().front()->GetName(), "Second");
    EXPECT_FALSE(report.HasErrors()) << report.ToString();
}

}  // namespace
