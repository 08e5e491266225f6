// The content validator on the real content (clean) and on copies with one rule broken each.
// Stage rules run on a small fight scene that keeps them all, broken one way at a time.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "tools/validator/ContentFiles.h"
#include "tools/validator/ContentValidator.h"

namespace {

using Korvane::ContentFiles;
using Korvane::ContentValidator;
using Korvane::ContentViolation;

// The closing slash matters, since table names are appended to it directly.
const std::string kTables = "Assets/GameMain/Sources/DataTables/";
const std::string kConfig = "Assets/GameMain/Sources/Configs/DefaultConfig.txt";
const std::string kStage = "Assets/GameMain/Sources/Scenes/Grass_Fight1.scene.json";

// Gathers everything the validator reads: the source content, the generated scenes and the list of
// known sounds. A sound list that fails to load is reported with EXPECT, because ASSERT cannot be
// used in a function that returns a value.
ContentFiles RealContent() {
    ContentFiles files = ContentFiles::FromDirectory(KORVANE_SOURCE_CONTENT_DIR);
    files.AddDirectory(KORVANE_GENERATED_CONTENT_DIR);  // the stage scenes the build writes
    std::string error;
    EXPECT_TRUE(files.LoadSoundList(KORVANE_SOUND_LIST, error)) << error;
    return files;
}

// Puts one violation on each line, for the messages of failed checks.
std::string Dump(const std::vector<ContentViolation>& violations) {
    std::string text;
    for (const auto& v : violations) text += v.ToString() + "\n";
    return text;
}

// Applies `edit` to every line of `asset` whose field 1 (the id or key) is `row`.
template <class Edit>
void EditRow(ContentFiles& files, const std::string& asset, const std::string& row, Edit edit) {
    const std::string* text = files.Find(asset);
    // A failed ASSERT returns from this helper alone; the calling test is marked as failed but
    // goes on with the files unedited.
    ASSERT_NE(text, nullptr) << asset;
    std::string out;
    bool found = false;
    std::size_t start = 0;
    // Rebuilds the text line by line. Lines that do not match are copied as they are, so an edit
    // keeps the line numbers of the rows around it, while a dropped line moves the later ones up
    // by one.
    while (start < text->size()) {
        std::size_t end = text->find('\n', start);
        // The last line may have no newline. Its end is then the text's size, start passes that
        // size and the loop stops; the rebuilt text gets a newline there.
        if (end == std::string::npos) end = text->size();
        std::string line = text->substr(start, end - start);
        std::vector<std::string> fields;
        // Splits at each tab and keeps empty fields. The leading tab makes fields[0] empty, so the
        // indexes here equal the field numbers the row parser uses in its messages. Where a line
        // ends in CR LF, the CR stays in the last field.
        for (std::size_t from = 0;;) {
            const std::size_t tab = line.find('\t', from);
            fields.push_back(line.substr(from, tab == std::string::npos ? std::string::npos : tab - from));
            if (tab == std::string::npos) break;
            from = tab + 1;
        }
        // Header lines start with # and are passed over even if their field 1 equals the row. The
        // size check comes before fields[1] is read, as a blank line has a single field.
        if (!line.empty() && line[0] != '#' && fields.size() > 1 && fields[1] == row) {
            found = true;
            if (!edit(fields)) {  // false drops the line
                // start must move on before the continue, or the same line would be read again
                // without end.
                start = end + 1;
                continue;
            }
            line.clear();
            // Joining with tabs puts the leading tab back, since field 0 is empty and each later
            // field gets a tab before it.
            for (std::size_t i = 0; i < fields.size(); ++i) line += (i ? "\t" : "") + fields[i];
        }
        out += line + "\n";
        start = end + 1;
    }
    // A row that matches nothing fails here; otherwise a case could leave the content unchanged
    // and its missing violation would look like the validator's doing.
    ASSERT_TRUE(found) << asset << " has no row " << row;
    // The new text is stored last because the loop reads through the pointer that Find returned
    // from these same files.
    files.Set(asset, out);
}

// A name without a slash is a table, so Chariot becomes the path of Chariot.txt; a name with a
// slash, such as kConfig, is taken as a full path. The field number is the parser's, so field 1
// changes the id itself. A field past the end of the line makes at() throw instead of adding a
// column.
void SetField(ContentFiles& files, const std::string& table, const std::string& row, std::size_t field, std::string value) {
    const std::string asset = table.find('/') == std::string::npos ? kTables + table + ".txt" : table;
    EditRow(files, asset, row, [&](std::vector<std::string>& fields) {
        fields.at(field) = value;
        return true;
    });
}

// The line is taken out whole, so whatever refers to this id now points at nothing.
void RemoveRow(ContentFiles& files, const std::string& table, const std::string& row) {
    EditRow(files, kTables + table + ".txt", row, [](std::vector<std::string>&) { return false; });
}

TEST(GameDataValidator, RealContentIsConsistent) {
    // The cases below compare exact numbers of violations on copies of this content, so they rely
    // on it giving none by itself.
    const auto violations = ContentValidator::Validate(RealContent());
    EXPECT_TRUE(violations.empty()) << Dump(violations);
}

// One fault and what the validator should say about it. The default count of 1 means the fault has
// no further effects; a higher one includes the violations it sets off elsewhere.
struct Planted {
    const char* label;
    std::function<void(ContentFiles&)> plant;
    ContentViolation expected;  // rule, file, row, column (message not compared)
    std::size_t count = 1;      // violations in all, counting those that follow from the fault
};

TEST(GameDataValidator, EachPlantedViolationIsReportedWithFileRowAndColumn) {
    const std::string chariot = kTables + "Chariot.txt", weapon = kTables + "Weapon.txt", person = kTables + "Person.txt",
                      bullet = kTables + "Bullet.txt", reward = kTables + "ThreeToOne.txt", chapter = kTables + "Chapter.txt",
                      scene = kTables + "Scene.txt", sound = kTables + "Sound.txt";
    const std::vector<Planted> cases = {
        {"a bad number", [](ContentFiles& f) { SetField(f, "Chariot", "10002", 8, "45O"); },
         {"parse", chariot, "line 5", "MaxHP", {}}, 2},
        {"an id used twice", [](ContentFiles& f) { SetField(f, "Weapon", "30002", 1, "30001"); },
         {"duplicate", weapon, "30001", "Id", {}}, 2},
        {"a car's weapon", [](ContentFiles& f) { SetField(f, "Chariot", "10101", 6, "30999"); },
         {"reference", chariot, "10101", "WeaponId", {}}},
        {"a weapon's bullet", [](ContentFiles& f) { SetField(f, "Weapon", "30101", 10, "50999"); },
         {"reference", weapon, "30101", "BulletId", {}}},
        {"a person's bullet", [](ContentFiles& f) { SetField(f, "Person", "60002", 10, "50999"); },
         {"reference", person, "60002", "BulletId", {}}},
        {"an effect column", [](ContentFiles& f) { SetField(f, "Bullet", "50003", 10, "70999"); },
         {"reference", bullet, "50003", "SplashEffectId", {}}},
        {"a sound column", [](ContentFiles& f) { SetField(f, "Person", "60000", 12, "31999"); },
         {"reference", person, "60000", "FireSoundId", {}}},
        // Also the air-strike commander's spawn in the third fight.
        {"a shown id without an entity row", [](ContentFiles& f) { RemoveRow(f, "Entity", "60004"); },
         {"reference", person, "60004", "Id", {}}, 2},
        {"a weapon reward's weapon", [](ContentFiles& f) { SetField(f, "ThreeToOne", "80053", 5, "30999"); },
         {"reference", reward, "80053", "ItemNum", {}}},
        {"a weapon reward's car level", [](ContentFiles& f) { SetField(f, "ThreeToOne", "80055", 8, "4"); },
         {"reference", reward, "80055", "CarLevel", {}}},
        {"a chapter's scene key", [](ContentFiles& f) { SetField(f, "Chapter", "1000002", 5, "Scene.Grass.Fight9"); },
         {"reference", chapter, "1000002", "SceneString", {}}},
        {"a scene's music", [](ContentFiles& f) { SetField(f, "Scene", "101", 4, "9"); },
         {"reference", scene, "101", "BackgroundMusicId", {}}},
        {"the hostage reward", [](ContentFiles& f) { RemoveRow(f, "ThreeToOne", "89999"); },
         {"required", reward, "89999", "Id", {}}},
        {"a drop that is not money", [](ContentFiles& f) { SetField(f, "ThreeToOne", "80011", 7, "1"); },
         {"drop", reward, "80011", "CanDrop", {}}, 2},
        {"no money drop at all",
         [](ContentFiles& f) {
             // CanDrop is cleared on all three rows, so the complaint is about the table as a
             // whole and its row is -.
             for (const char* id : {"80101", "80102", "80103"}) SetField(f, "ThreeToOne", id, 7, "0");
         },
         {"drop", reward, "-", "CanDrop", {}}},
        {"a shop type with one car", [](ContentFiles& f) { SetField(f, "Chariot", "10012", 12, "3"); },
         {"shop", chariot, "10010", "CharitType", {}}, 2},
        {"a shop type out of order", [](ContentFiles& f) { SetField(f, "Chariot", "10002", 12, "2"); },
         {"shop", chariot, "10003", "CharitType", {}}, 3},
        {"the start car's weapon", [](ContentFiles& f) { SetField(f, "Chariot", "10001", 6, "30002"); },
         {"shop", chariot, "10001", "WeaponId", {}}},
        {"the gift car off the shop", [](ContentFiles& f) { SetField(f, "Chariot", "10010", 12, "0"); },
         {"shop", chariot, "10010", "CharitType", {}}, 2},
        {"the menu scene id", [](ContentFiles& f) { SetField(f, kConfig, "Scene.Menu", 3, "2"); },
         {"config", kConfig, "Scene.Menu", "Value", {}}, 2},
        {"a config value without a scene row", [](ContentFiles& f) { SetField(f, kConfig, "Scene.Sand.Fight1", 3, "150"); },
         {"config", kConfig, "Scene.Sand.Fight1", "Value", {}}},
        {"a reload reward that slows", [](ContentFiles& f) { SetField(f, "ThreeToOne", "80031", 5, "0.05"); },
         {"value", reward, "80031", "ItemNum", {}}},
        {"a sound file nobody makes", [](ContentFiles& f) { SetField(f, "Sound", "31001", 3, "mg_fire2"); },
         {"asset", sound, "31001", "AssetName", {}}},
        {"a missing table", [](ContentFiles& f) { f.Remove(kTables + "Armor.txt"); },
         {"file", kTables + "Armor.txt", "-", "-", {}}},
    };
    const ContentFiles real = RealContent();
    for (const Planted& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case edits its own copy, so faults do not add up from case to case and the content
        // is read from disk just once.
        ContentFiles files = real;
        c.plant(files);
        const auto violations = ContentValidator::Validate(files);
        // The expected violation may stand anywhere in the list. Its wording is free, but the
        // message must not be empty.
        bool found = false;
        for (const auto& v : violations)
            found |= v.rule == c.expected.rule && v.file == c.expected.file && v.row == c.expected.row &&
                     v.column == c.expected.column && !v.message.empty();
        EXPECT_TRUE(found) << "expected " << c.expected.ToString() << "\ngot:\n" << Dump(violations);
        // The exact count also catches a rule that reports the same fault twice or complains about
        // sound rows.
        EXPECT_EQ(violations.size(), c.count) << Dump(violations);  // the fault and its knock-on effects only
    }
}

TEST(GameDataValidator, SceneMarkersAndComponentIds) {
    // The real content stays loaded because the marker ids are looked up in its tables; the Set
    // below replaces one scene and nothing else.
    ContentFiles files = RealContent();
    // An authored stage: valid markers of every kind, then one of each wrong kind.
    files.Set(kStage, R"({ "format": "scene/1", "name": "Grass_Fight1", "objects": [
      { "id": 1, "name": "Producer", "children": [
        { "id": 2, "name": "Soldier", "components": [ { "type": "ProduceModel", "ID": 60000 } ] },
        { "id": 3, "name": "Car", "components": [ { "type": "ProduceModel", "ID": 10101 } ] },
        { "id": 4, "name": "Coin", "components": [ { "type": "ProduceModel", "ID": 80101 } ] },
        { "id": 5, "name": "Key", "components": [ { "type": "ProduceModel", "ID": 90001 } ] },
        { "id": 6, "name": "NoPerson", "components": [ { "type": "ProduceModel", "ID": 60009 } ] },
        { "id": 7, "name": "Laser", "components": [ { "type": "ProduceModel", "ID": 90000 } ] },
        { "id": 8, "name": "Nothing", "components": [ { "type": "ProduceModel", "ID": 5 } ] },
        { "id": 9, "name": "NoEntity", "components": [ { "type": "ProduceModel", "ID": 80001 } ] } ] },
      { "id": 20, "name": "Room", "components": [ { "type": "HostageRoom", "enemyID": [60001, 60099] } ] },
      { "id": 21, "name": "Zone", "components": [ { "type": "BombingArea", "BulletID": 50010 } ] },
      { "id": 22, "name": "DefaultZone", "components": [ { "type": "BombingArea" }, { "type": "HostageRoom" } ] } ] })");
    const auto violations = ContentValidator::Validate(files);
    std::vector<std::string> got;
    for (const auto& v : violations) {
        // The fixture has no camera, ground or phases, so the stage rules are bound to complain.
        // They have their own test below.
        if (v.rule == "stage") continue;  // the fixture is no whole stage
        EXPECT_EQ(v.rule, "marker");
        EXPECT_EQ(v.file, kStage);
        got.push_back(v.row + " " + v.column);
    }
    // The violations come in the order of the objects in the scene. Object 20 is listed once
    // although it names two enemies: 60001 is a person row and 60099 is not. Objects 2 to 5 are
    // valid markers, and object 22 shows that a BombingArea or HostageRoom without its id field is
    // accepted.
    EXPECT_EQ(got, (std::vector<std::string>{"object 6 'NoPerson' ProduceModel.ID", "object 7 'Laser' ProduceModel.ID",
                                              "object 8 'Nothing' ProduceModel.ID", "object 9 'NoEntity' ProduceModel.ID",
                                              "object 20 'Room' HostageRoom.enemyID", "object 21 'Zone' BombingArea.BulletID"}))
        << Dump(violations);
}

TEST(GameDataValidator, EveryRefusedLineIsReportedAndReadingGoesOn) {
    ContentFiles files = RealContent();
    // Field 5 is ViewAngle, a number, so this text makes the parser refuse the row.
    SetField(files, "Weapon", "30001", 5, "wide");
    EditRow(files, kTables + "Weapon.txt", "30003", [](std::vector<std::string>& fields) {
        // Fields 0 to 7 remain, so the first one found missing is field 8, AmmoCount.
        fields.resize(8);  // too few fields
        return true;
    });
    const auto violations = ContentValidator::Validate(files);
    // The next lines index the first two entries, so a shorter list has to end the test here. The
    // total is left open because the lost rows set off further violations.
    ASSERT_GE(violations.size(), 2u) << Dump(violations);
    EXPECT_EQ(violations[0].row, "line 4");
    EXPECT_EQ(violations[0].column, "ViewAngle");
    EXPECT_NE(violations[0].message.find("'wide'"), std::string::npos);
    EXPECT_EQ(violations[1].row, "line 6");
    EXPECT_EQ(violations[1].column, "AmmoCount");
    // The refused rows are gone, so what pointed at them is reported too.
    bool carLosesWeapon = false;
    // Car 10001 carries weapon 30001, whose row was refused, so its WeaponId no longer finds a
    // row.
    for (const auto& v : violations) carLosesWeapon |= v.rule == "reference" && v.row == "10001" && v.column == "WeaponId";
    EXPECT_TRUE(carLosesWeapon) << Dump(violations);
}

}  // namespace

namespace {

// A fight that keeps every stage rule: ground under the origin, a spawn pose 40 units south of
// the first wave, one producer whose batch records a soldier and leaves a coin unrecorded.
nlohmann::json SmallFight() {
    // Positions add up through the parents, and the batch stands at z 10. The soldier is thus at z
    // 0, 40 from the spawn at -40; the coin is at -38 and the later car at -35, both close to the
    // spawn, which is allowed for an unrecorded pickup and for a birth time of 30. The ground's 10
    // by 1 by 10 box, scaled by 4, 1, 10 and centred at y -0.5, covers 40 by 100 units with its
    // top at y 0.
    return nlohmann::json::parse(R"({ "format": "scene/1", "name": "Grass_Fight1", "objects": [
      { "id": 1, "name": "Main Camera", "tag": "MainCamera", "components": [ { "type": "Camera" } ] },
      { "id": 2, "name": "Ground", "scale": [4, 1, 10], "components": [
        { "type": "BoxCollider", "center": [0, -0.5, 0], "size": [10, 1, 10] },
        { "type": "NavMeshSource", "area": 0, "center": [0, -0.5, 0], "size": [10, 1, 10] } ] },
      { "id": 3, "name": "Rock", "position": [6, 0.8, 2], "euler": [0, 30, 0], "scale": [3, 1.6, 3], "components": [
        { "type": "BoxCollider" }, { "type": "NavMeshSource", "area": 1 } ] },
      { "id": 4, "name": "Player Spawn", "position": [0, 0, -40] },
      { "id": 5, "name": "Producer", "components": [ { "type": "EntityProducer", "phases": [ { "$ref": 6 } ] } ], "children": [
        { "id": 6, "name": "Phase", "components": [ { "type": "ProducePhase", "phaseLocation": { "$ref": 4 },
                                                      "batchs": [ { "$ref": 7 } ] } ], "children": [
          { "id": 7, "name": "Batch", "position": [0, 0, 10], "components": [ { "type": "ProduceBatch" } ], "children": [
            { "id": 8, "name": "Soldier", "position": [0, 0, -10],
              "components": [ { "type": "ProduceModel", "ID": 60000, "birthTime": 0, "record": true } ] },
            { "id": 9, "name": "Coin", "position": [0, 0, -48],
              "components": [ { "type": "ProduceModel", "ID": 80101, "birthTime": 0, "record": false } ] },
            { "id": 10, "name": "Later", "position": [0, 0, -45],
              "components": [ { "type": "ProduceModel", "ID": 10101, "birthTime": 30, "record": true } ] } ] } ] } ] } ] })");
}

// Searches depth first and returns a pointer into the tree, so writing through it changes the
// scene itself. The key is the lower-case id; ID in a ProduceModel and $ref in a link are other
// keys and do not match. An unknown id gives nullptr, which the cases below dereference unchecked,
// so they must name objects that SmallFight has.
nlohmann::json* Object(nlohmann::json& node, int id) {
    if (node.is_object() && node.value("id", -1) == id) return &node;
    // The type check also ends the recursion: nlohmann iterates over a number or string as one
    // element, the value itself, so descending into it would not stop.
    if (node.is_object() || node.is_array())
        for (auto& child : node)
            if (nlohmann::json* found = Object(child, id)) return found;
    return nullptr;
}

}  // namespace

TEST(GameDataValidator, StageRulesOnAFightScene) {
    const std::string kPersonTable = kTables + "Person.txt";
    const std::string kController = "Assets/GameMain/Sources/Animations/Person/Person.controller.json";
    // Holds one change to the small fight and the stage violations it should cause, in order. An
    // empty list means that the changed scene still keeps the rules.
    struct Case {
        const char* label;
        std::function<void(nlohmann::json&)> edit;
        std::vector<std::string> expected;  // "row column" of each stage violation
    };
    // Several cases come in pairs around one limit. The later car moved to local z -49 stands at
    // -39, 1 unit from the spawn, and passes because it is born at 30. The rock of length 5 at z 2
    // spans z -0.5 to 4.5 and covers the origin; turned by 90 degrees it spans z 1.5 to 2.5 and
    // does not. Ground moved to x 30 reaches from 10 to 50, so nothing lies under the origin, and
    // both its collider and its navigation source are reported.
    const std::vector<Case> cases = {
        {"the scene as it is", [](nlohmann::json&) {}, {}},
        {"a second producer",
         [](nlohmann::json& s) { s["objects"].push_back({{"id", 30}, {"name", "Another"}, {"components", {{{"type", "EntityProducer"}}}}}); },
         {"- EntityProducer"}},
        {"a recorded pickup", [](nlohmann::json& s) { (*Object(s, 9))["components"][0]["record"] = true; },
         {"object 9 'Coin' ProduceModel.record"}},
        {"a hostage recorded", [](nlohmann::json& s) { (*Object(s, 9))["components"][0] = {{"type", "ProduceModel"}, {"ID", 60003}, {"record", true}, {"birthTime", 5}}; },
         {"object 9 'Coin' ProduceModel.record"}},
        {"nothing recorded", [](nlohmann::json& s) {
             (*Object(s, 8))["components"][0]["record"] = false;
             (*Object(s, 10))["components"][0]["record"] = false;
         },
         {"object 7 'Batch' ProduceModel.record"}},
        // Parents move markers: the batch sits 10 units north, so this soldier stands 15 from the spawn.
        {"a first-wave soldier in sight", [](nlohmann::json& s) { (*Object(s, 8))["position"] = {0, 0, -35}; },
         {"object 8 'Soldier' ProduceModel.birthTime"}},
        {"a later wave may come close", [](nlohmann::json& s) { (*Object(s, 10))["position"] = {0, 0, -49}; }, {}},
        {"no spawn pose", [](nlohmann::json& s) { (*Object(s, 6))["components"][0].erase("phaseLocation"); },
         {"object 6 'Phase' ProducePhase.phaseLocation"}},
        {"ground above y 0", [](nlohmann::json& s) { (*Object(s, 2))["position"] = {0, 0.5, 0}; },
         {"- BoxCollider", "- NavMeshSource"}},
        {"ground away from the origin", [](nlohmann::json& s) { (*Object(s, 2))["position"] = {30, 0, 0}; },
         {"- BoxCollider", "- NavMeshSource"}},
        {"a long rock over the origin",
         [](nlohmann::json& s) {
             (*Object(s, 3))["position"] = {0, 0.8, 2};
             (*Object(s, 3))["euler"] = {0, 0, 0};
             (*Object(s, 3))["scale"] = {1, 1.6, 5};
         },
         {"object 3 'Rock' NavMeshSource"}},
        {"the same rock turned across, off the origin",
         [](nlohmann::json& s) {
             (*Object(s, 3))["position"] = {0, 0.8, 2};
             (*Object(s, 3))["euler"] = {0, 90, 0};
             (*Object(s, 3))["scale"] = {1, 1.6, 5};
         },
         {}},
        {"no main camera", [](nlohmann::json& s) { (*Object(s, 1)).erase("tag"); }, {"- Camera"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ContentFiles files = RealContent();
        // The scene is built anew for each case, since the edit changes it in place.
        nlohmann::json scene = SmallFight();
        c.edit(scene);
        files.Set(kStage, scene.dump());
        std::vector<std::string> got;
        // Violations of other rules or in other files are left out, but the rest must match the
        // expected list exactly, both in number and in order.
        for (const auto& v : ContentValidator::Validate(files))
            if (v.rule == "stage" && v.file == kStage) got.push_back(v.row + " " + v.column);
        EXPECT_EQ(got, c.expected);
    }
    // A soldier whose attack raises nothing never fires.
    ContentFiles files = RealContent();
    std::string controller = *files.Find(kController);
    // The 10 is the length of FightHit with its two quotes. Just the first occurrence is replaced,
    // and if the name were absent, find would return npos and replace would throw.
    controller.replace(controller.find("\"FightHit\""), 10, "\"Swing\"");
    files.Set(kController, controller);
    std::vector<std::string> rows;
    for (const auto& v : ContentValidator::Validate(files))
        if (v.rule == "stage") {
            // The edit is made in the controller, but the violation is reported at the person rows
            // that depend on it.
            EXPECT_EQ(v.file, kPersonTable);
            rows.push_back(v.row);
        }
    // One shared controller takes the attack from four persons at once. Row 60003, the hostage of
    // the cases above, is not among them.
    EXPECT_EQ(rows, (std::vector<std::string>{"60000", "60001", "60002", "60004"}));
}
