// The stage writer: the real stage list gives scenes that keep a stage winnable — one producer
// whose first wave waits out of the waiting car's sight and reach, something recorded to end
// the batch, ground at y 0 and walls on "Obstacles" — and a malformed blueprint fails naming
// its stage and field.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/stagegen/StageWriter.h"

namespace {

using Json = nlohmann::json;

// Returns the whole document. The tests take `themes` from it so that their own small stages can
// use the real "Grass" theme.
Json LoadList() {
    std::ifstream in(KORVANE_STAGE_LIST);
    std::stringstream text;
    text << in.rdbuf();
    return Json::parse(text.str());
}

// Returns the first match, or null if there is none. The pointer leads into `objects`, so the
// parsed scene must outlive it.
const Json* Named(const Json& objects, const std::string& name) {
    for (const Json& o : objects)
        if (o.value("name", "") == name) return &o;
    return nullptr;
}

// An object without a `components` key counts as having none, so this can be asked of any scene
// object.
bool HasComponent(const Json& object, const std::string& type) {
    for (const Json& c : object.value("components", Json::array()))
        if (c.value("type", "") == type) return true;
    return false;
}

TEST(StageGen, EveryListedStageKeepsTheWinnabilityRules) {
    const Json list = LoadList();
    for (const Json& stage : list["stages"]) {
        SCOPED_TRACE(stage["name"].get<std::string>());
        nlohmann::ordered_json written;
        std::string error;
        ASSERT_TRUE(korvane_stagegen::StageWriter::Write(list["themes"], stage, written, error)) << error;
        // Writing the scene out and parsing it again checks what a reader of the text would get,
        // and turns the ordered document into the plain type the helpers take.
        const Json scene = Json::parse(written.dump());
        const Json& objects = scene["objects"];
        EXPECT_TRUE(Named(objects, "Main Camera")) << "the follow camera, bars and cones need one";
        const Json* ground = Named(objects, "Ground");
        ASSERT_TRUE(ground);
        EXPECT_EQ((*ground)["position"][1].get<double>(), 0.0);
        // A rest stage is held to the ground and the absence of a producer, then skipped: the
        // walls, spawn and waves below are demanded of fighting stages alone.
        if (stage.value("rest", false)) {
            // The car stands at the origin and is never driven: ground under it, nothing to fight.
            EXPECT_EQ((*ground)["position"][0].get<double>(), 0.0);
            EXPECT_EQ((*ground)["position"][2].get<double>(), 0.0);
            EXPECT_FALSE(Named(objects, "Entity Producer"));
            continue;
        }
        for (const char* wall : {"Wall North", "Wall South", "Wall East", "Wall West"}) {
            const Json* w = Named(objects, wall);
            ASSERT_TRUE(w) << wall;
            EXPECT_EQ((*w)["layer"], "Obstacles");
        }
        const Json* spawn = Named(objects, "Player Spawn");
        const Json* producer = Named(objects, "Entity Producer");
        ASSERT_TRUE(spawn && producer);
        EXPECT_TRUE(HasComponent(*producer, "EntityProducer"));
        // The markers sit under the first child of the producer's first child. Just this batch is
        // examined.
        const Json& batch = (*producer)["children"][0]["children"][0];
        int recorded = 0;
        for (const Json& marker : batch["children"]) {
            const Json& model = marker["components"][0];
            if (model["record"].get<bool>()) ++recorded;
            const int id = model["ID"].get<int>();
            // Ids 10000–19999 and 60000–69999 count as enemies, so 10101 is measured and 80101 is
            // not. A marker with a birth time above 0 is skipped as well, since it is not there
            // while the car waits.
            const bool enemy = (id >= 10000 && id < 20000) || (id >= 60000 && id < 70000);
            if (!enemy || model["birthTime"].get<double>() > 0) continue;
            const double dx = marker["position"][0].get<double>() - (*spawn)["position"][0].get<double>();
            const double dz = marker["position"][2].get<double>() - (*spawn)["position"][2].get<double>();
            // With the player at (0, −25), an enemy at (2, 5) is about 30.1 away and passes, while
            // one at (2, −5) is about 20.1 away and fails.
            EXPECT_GE(std::hypot(dx, dz), 22.0) << marker["name"] << " would be in sight of the waiting car";
        }
        // If no marker were recorded, nothing would end the batch.
        EXPECT_GE(recorded, 1);
    }
}

// A blueprint gives route points in world coordinates, but the scene stores them as children of
// the marker. The writer has to undo the marker's position and yaw, or the route would turn and
// shift with it.
TEST(StageGen, ARouteKeepsItsWorldPointsUnderATurnedMarker) {
    const Json themes = LoadList()["themes"];
    const Json stage = Json::parse(R"({"name": "T", "theme": "Grass", "arena": [20, 60], "player": {"at": [0, -25]},
        "waves": [{"time": 0, "spawns": [{"id": 10101, "at": [2, 5], "yaw": 90,
                   "route": {"mode": "Loop", "points": [[2, 5], [6, 5], [2, 9]]}}]}]})");
    nlohmann::ordered_json written;
    std::string error;
    ASSERT_TRUE(korvane_stagegen::StageWriter::Write(themes, stage, written, error)) << error;
    const Json scene = Json::parse(written.dump());
    const Json& marker = (*Named(scene["objects"], "Entity Producer"))["children"][0]["children"][0]["children"][0];
    // The marker's first child holds the route, with the points as its children in blueprint
    // order.
    const Json& points = marker["children"][0]["children"];
    // Under a marker turned 90° about +y, local +z points along world +x, local +x along world −z.
    const double expected[3][2] = {{0, 0}, {0, 4}, {-4, 0}};
    // Point (6, 5) lies 4 along world x from the marker at (2, 5), which is local z 4. Point (2,
    // 9) lies 4 along world z, which is local x −4. The tolerance absorbs the rounding of the sine
    // and cosine of 90°.
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(points[i]["position"][0].get<double>(), expected[i][0], 1e-9) << i;
        EXPECT_NEAR(points[i]["position"][2].get<double>(), expected[i][1], 1e-9) << i;
    }
}

TEST(StageGen, PlacementGroupsKeepTheirReferencesInTheirOwnIdRanges) {
    const Json themes = LoadList()["themes"];
    // Two placement files both number their objects from 1; each group must stay self-consistent.
    const Json group = Json::parse(R"([{"id": 1, "name": "Door", "components": [{"type": "ExitDoor", "aimPoint": {"$ref": 2}}]},
                                       {"id": 2, "name": "Aim"}])");
    Json stage = Json::parse(R"({"name": "T", "theme": "Grass", "arena": [20, 60], "player": {"at": [0, -25]},
        "waves": [{"time": 0, "spawns": [{"id": 10101, "at": [2, 5]}]}]})");
    // Placing the same group twice forces a clash: both copies bring ids 1 and 2 and a reference
    // to 2.
    stage["placed"] = Json::array({group, group});
    nlohmann::ordered_json written;
    std::string error;
    ASSERT_TRUE(korvane_stagegen::StageWriter::Write(themes, stage, written, error)) << error;
    const Json scene = Json::parse(written.dump());
    std::vector<int> doors, aims, refs;
    for (const Json& o : scene["objects"]) {
        if (o.value("name", "") == "Door") {
            doors.push_back(o["id"].get<int>());
            refs.push_back(o["components"][0]["aimPoint"]["$ref"].get<int>());
        }
        if (o.value("name", "") == "Aim") aims.push_back(o["id"].get<int>());
    }
    ASSERT_EQ(doors.size(), 2u);
    EXPECT_NE(doors[0], doors[1]);
    // Both lists are in scene order, so the first door must refer to the first aim and the second
    // to the second. References left as written would both still be 2 and could not match two
    // distinct aims.
    EXPECT_EQ(refs, aims);
}

// Each body is parseable JSON that breaks a rule of the blueprint, so the refusal has to come from
// the writer and not from the parser.
TEST(StageGen, MalformedBlueprintsNameTheirStageAndField) {
    const Json themes = LoadList()["themes"];
    // Has no opening brace, so that a case can add its own braces and waves around these valid
    // fields.
    const std::string base = R"("name": "Bad", "theme": "Grass", "arena": [20, 60], "player": {"at": [0, -25]})";
    struct Case {
        std::string body;
        const char* says;
    };
    // The arena is 60 deep, so z runs from −30 to 30 and the last case's player at z 40 is
    // outside. Its waves are empty too, yet the message must still name the player.
    const Case cases[] = {
        {R"({"name": "Bad", "theme": "Lava", "arena": [20, 60]})", "no theme 'Lava'"},
        {"{" + base + R"(, "waves": []})", "at least one wave"},
        {"{" + base + R"(, "waves": [{"time": 0, "spawns": [{"id": 80101, "at": [0, 10], "record": false}]}]})",
         "at least one spawn must be recorded"},
        {"{" + base + R"(, "waves": [{"time": 0, "spawns": [{"id": 60000, "at": [0]}]}]})", "waves[0].spawns[0].at"},
        {"{" + base + R"(, "waves": [{"time": 0, "spawns": [{"id": 60000, "at": [0, 1],
            "route": {"mode": "Sideways", "points": [[0, 1]]}}]}]})", "route mode"},
        {R"({"name": "Bad", "theme": "Grass", "arena": [20, 60], "player": {"at": [0, 40]}, "waves": []})",
         "player.at: inside the arena"},
    };
    for (const Case& c : cases) {
        nlohmann::ordered_json written;
        std::string error;
        EXPECT_FALSE(korvane_stagegen::StageWriter::Write(themes, Json::parse(c.body), written, error)) << c.body;
        // The stage name is checked apart from the field, since a list holds many stages and the
        // field path alone would not tell which one is wrong.
        EXPECT_NE(error.find("stage 'Bad'"), std::string::npos) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}


// A theme's look: rocks keep their box collider under a fitted model, "inside" decoration stays
// on the arena floor clear of the rocks and the spawn, the rest lies beyond the walls, and the
// same stage always gets the same scatter.
TEST(StageGen, ThemeDecorationKeepsClearOfCoverAndTheSpawn) {
    // A mutable copy, so a theme with known models and clearances can be added here and broken
    // further down.
    Json themes = LoadList()["themes"];
    themes["Test"] = Json::parse(R"({"ground": "G.mat.json", "wall": "W.mat.json", "rock": "R.mat.json",
        "outside": "Far.mat.json", "rockModel": {"model": "Rock.gltf", "size": [2, 1, 2]},
        "decor": [{"model": "Bush.gltf", "count": 30, "inside": true, "clear": 1},
                  {"model": "Tree.gltf", "count": 10, "clear": 2}],
        "environment": {"fog": false}})");
    const Json stage = Json::parse(R"({"name": "T", "theme": "Test", "arena": [20, 60], "player": {"at": [0, -25]},
        "rocks": [{"at": [0, 0], "size": [6, 2, 6]}, {"at": [5, 15], "size": [3, 2, 3], "yaw": 30}],
        "waves": [{"time": 0, "spawns": [{"id": 60000, "at": [2, 5]}]}]})");
    nlohmann::ordered_json first, again;
    std::string error;
    ASSERT_TRUE(korvane_stagegen::StageWriter::Write(themes, stage, first, error)) << error;
    ASSERT_TRUE(korvane_stagegen::StageWriter::Write(themes, stage, again, error)) << error;
    // Equal text from two calls in one process shows that the scatter depends on the input and not
    // on state carried over from the first call.
    EXPECT_EQ(first.dump(), again.dump());
    const Json scene = Json::parse(first.dump());
    const Json& objects = scene["objects"];
    EXPECT_TRUE(Named(objects, "Surroundings"));
    const Json* rock = Named(objects, "Rock 1");
    ASSERT_TRUE(rock);
    EXPECT_EQ((*rock)["layer"], "Obstacles");
    EXPECT_TRUE(HasComponent(*rock, "BoxCollider"));
    // The collider stays on the rock itself while its look moves to a single child with the fitted
    // model. A renderer left on the rock would draw the plain box as well.
    EXPECT_FALSE(HasComponent(*rock, "MeshRenderer"));
    ASSERT_EQ((*rock)["children"].size(), 1u);
    EXPECT_TRUE(HasComponent((*rock)["children"][0], "ModelRenderer"));
    int inside = 0, outside = 0;
    for (const Json& o : objects) {
        const std::string name = o.value("name", "");
        // `rfind` with position 0 can match just at the start, so this is a prefix test.
        if (name.rfind("Decor ", 0) != 0) continue;
        EXPECT_FALSE(HasComponent(o, "BoxCollider")) << name << ": decoration is never in the way";
        const double x = o["position"][0].get<double>(), z = o["position"][2].get<double>();
        // The number after "Decor " tells which decor entry an object came from: "Decor 1." marks
        // the 30 inside bushes, and the rest are the 10 outside trees.
        if (name.rfind("Decor 1.", 0) == 0) {
            ++inside;
            EXPECT_LT(std::abs(x), 10.0) << name;
            EXPECT_LT(std::abs(z), 30.0) << name;
            // Half the rock's width of 6, a further 1.5, and the entry's `clear` of 1 require more
            // than 5.5 between centres. The second rock is 3 wide, so there it is more than 4.
            EXPECT_GT(std::hypot(x, z), 3 + 1.5 + 1) << name << " sits on the first rock";
            EXPECT_GT(std::hypot(x - 5, z - 15), 1.5 + 1.5 + 1) << name << " sits on the second rock";
            // The player is at (0, −25), hence z + 25. The limit is 4 plus the `clear` of 1.
            EXPECT_GT(std::hypot(x, z + 25), 4 + 1) << name << " sits on the spawn";
        } else {
            ++outside;
            EXPECT_GT(std::abs(x), 10.0) << name << " should stand beyond the walls";
        }
    }
    // The exact counts show that no item was dropped for want of a free spot, and that the checks
    // in the loop really ran.
    EXPECT_EQ(inside, 30);
    EXPECT_EQ(outside, 10);

    themes["Test"]["decor"] = 5;
    EXPECT_FALSE(korvane_stagegen::StageWriter::Write(themes, stage, first, error));
    EXPECT_NE(error.find("stage 'T': theme 'Test'.decor"), std::string::npos) << error;
    // Makes `decor` valid again, so that the next refusal can come only from the zero height in
    // `rockModel.size`.
    themes["Test"]["decor"] = Json::array();
    themes["Test"]["rockModel"]["size"] = {2, 0, 2};
    EXPECT_FALSE(korvane_stagegen::StageWriter::Write(themes, stage, first, error));
    EXPECT_NE(error.find("rockModel.size"), std::string::npos) << error;
}

}  // namespace
