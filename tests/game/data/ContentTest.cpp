// The real content under content/Assets/GameMain/Sources read the way preloading reads it:
// the fifteen tables through the data-table manager, the config, the dictionaries, the build info.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "framework/base/DirectoryTextSource.h"
#include "framework/base/FrameworkRoot.h"
#include "framework/base/MemoryTextSource.h"
#include "framework/config/ConfigComponent.h"
#include "framework/datatable/DataTableComponent.h"
#include "framework/event/EventComponent.h"
#include "framework/event/LoadDataTableFailureEventArgs.h"
#include "framework/event/LoadDataTableSuccessEventArgs.h"
#include "framework/localization/LocalizationComponent.h"
#include "framework/log/LogCapture.h"
#include "game/data/AssetUtility.h"
#include "game/data/DRBullet.h"
#include "game/data/DRChapter.h"
#include "game/data/DRChariot.h"
#include "game/data/DRDestructibleObjectSound.h"
#include "game/data/DREngine.h"
#include "game/data/DRScene.h"
#include "game/data/DRSound.h"
#include "game/data/DRThreeToOne.h"
#include "game/data/DRUIForm.h"
#include "game/data/DataRowTypes.h"
#include "game/data/DataTableExtension.h"

namespace {

using Korvane::AssetUtility;

// Binary mode keeps the bytes as stored, line ends included. A file that cannot be opened gives an
// empty string, so the failure shows only in what the caller does with the text.
std::string ReadContent(const std::string& assetName) {
    std::ifstream in(std::string(KORVANE_SOURCE_CONTENT_DIR) + "/" + assetName, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class GameDataContent : public ::testing::Test {
protected:
    // The row classes are registered before any table is requested, because LoadDataTable looks
    // them up by name. The text source is set here too, so a test can load at once or replace the
    // source first.
    void SetUp() override {
        Korvane::DataRowTypes::Register();
        auto* go = eng::GameObject::Create("Framework");
        root = go->AddComponent<fw::FrameworkRoot>();
        root->SetTextSource(std::make_shared<fw::DirectoryTextSource>(KORVANE_SOURCE_CONTENT_DIR));
        events = go->AddComponent<fw::EventComponent>();
        tables = go->AddComponent<fw::DataTableComponent>();
        events->Subscribe(fw::LoadDataTableSuccessEventArgs::EventId,
                          fw::EventHandler([this](eng::Object*, const fw::EventArgs& e) {
                              // The cast is valid because the handler is subscribed under this
                              // event's own id. What it stores is the row class, such as
                              // "Korvane.DRSound", and not the name of the table.
                              loaded.insert(static_cast<const fw::LoadDataTableSuccessEventArgs&>(e).dataRowTypeName);
                          }));
        events->Subscribe(fw::LoadDataTableFailureEventArgs::EventId,
                          fw::EventHandler([this](eng::Object*, const fw::EventArgs& e) {
                              // Failures are kept as text so that a test can print the loader's
                              // own reason.
                              failures.push_back(static_cast<const fw::LoadDataTableFailureEventArgs&>(e).errorMessage);
                          }));
    }
    // The registry of row types is static and outlives the fixture, so it is emptied after each
    // test and filled again by the next SetUp.
    void TearDown() override { fw::DataTableComponent::ClearRowTypes(); }

    eng::World world;
    fw::FrameworkRoot* root = nullptr;
    fw::EventComponent* events = nullptr;
    fw::DataTableComponent* tables = nullptr;
    // A set, so two tables with the same row class leave one entry.
    std::set<std::string> loaded;
    std::vector<std::string> failures;
};

TEST_F(GameDataContent, EveryTableLoadsThroughTheManagerWithItsRowCount) {
    // A true result means only that the request was accepted. Whether the text was read and parsed
    // is known from the events.
    for (std::string_view name : Korvane::DataRowTypes::TableNames)
        ASSERT_TRUE(Korvane::DataTableExtension::LoadDataTable(*tables, name, AssetUtility::GetDataTableAsset(name, false), {}));
    // One step, after which both event handlers are expected to have run.
    world.Step(1 / 60.f);
    // The streamed part is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(failures.empty()) << failures.front();

    // Exact counts, so adding or removing a row in the content means changing this table too.
    // Chapter has 99 rows: 11 maps with 9 stages each.
    const std::map<std::string, int> counts = {
        {"UIForm", 1},  {"UISound", 1},  {"Entity", 66},  {"Music", 5},  {"Scene", 19},      {"Sound", 20},
        {"DestructibleObjectSound", 1},  {"Chariot", 13}, {"Engine", 1}, {"Weapon", 17},     {"Armor", 1},
        {"Bullet", 12}, {"Person", 5},   {"ThreeToOne", 25}, {"Chapter", 99}};
    for (const auto& [name, count] : counts) {
        SCOPED_TRACE(name);
        // Turns a table name into its registered row class: "Sound" becomes "Korvane.DRSound".
        const std::string fullName = "Korvane.DR" + name;
        EXPECT_TRUE(loaded.count(fullName));
        const fw::DataTableBase* table = tables->GetDataTable(fullName);
        // A missing table ends the whole test here, because the next line dereferences the
        // pointer; the remaining tables are then not checked.
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->Count(), count);
    }

    // A few rows the code names by id.
    const auto* scout = tables->GetDataTable<Korvane::DRChariot>()->GetDataRow(10001);
    ASSERT_NE(scout, nullptr);
    EXPECT_EQ(scout->WeaponId(), 30001);
    EXPECT_NE(scout->CharitType(), 0);
    // The id is built from the map given twice and the stage, the same form the loop at the end of
    // this test uses. Stage 8 is the last of a map.
    const auto* bossStage = tables->GetDataTable<Korvane::DRChapter>()->GetDataRow(Korvane::DRChapter::MakeId(1, 1, 8));
    ASSERT_NE(bossStage, nullptr);
    EXPECT_EQ(bossStage->SceneString(), "Scene.Sand.Boss");
    const auto* running = tables->GetDataTable<Korvane::DRSound>()->GetDataRow(30002);
    ASSERT_NE(running, nullptr);
    EXPECT_TRUE(running->Loop());
    const auto* wood = tables->GetDataTable<Korvane::DRDestructibleObjectSound>()->GetDataRow(30005);
    ASSERT_NE(wood, nullptr);
    EXPECT_FLOAT_EQ(wood->SpatialBlend(), 1.f);
    // Row 1 is the scene that the config key "Scene.Menu" names, as the config test checks.
    EXPECT_EQ(tables->GetDataTable<Korvane::DRScene>()->GetDataRow(1)->BackgroundMusicId(), 0);
    const auto* form = tables->GetDataTable<Korvane::DRUIForm>()->GetDataRow(1);
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(form->AllowMultiInstance());
    EXPECT_TRUE(form->PauseCoveredUIForm());
    EXPECT_FLOAT_EQ(tables->GetDataTable<Korvane::DREngine>()->GetDataRow(1)->TurnSpeed(), 360.f);
    std::set<int> launchTypes;
    // The twelve bullets reduce to their distinct launch types. Equality with the set asks for at
    // least one bullet of each type from 1 to 6 and none outside that range.
    for (const auto* bullet : tables->GetDataTable<Korvane::DRBullet>()->GetAllDataRows()) launchTypes.insert(bullet->LaunchType());
    EXPECT_EQ(launchTypes, (std::set<int>{1, 2, 3, 4, 5, 6}));

    // Every stage of maps 0 to 10 has its row.
    const auto* chapters = tables->GetDataTable<Korvane::DRChapter>();
    // 11 maps by 9 stages make 99 ids, the row count checked above, so as long as the ids differ
    // there are no rows beyond these.
    for (int map = 0; map <= 10; ++map)
        for (int stage = 0; stage <= 8; ++stage)
            EXPECT_TRUE(chapters->HasDataRow(Korvane::DRChapter::MakeId(map, map, stage))) << map << "/" << stage;
}

TEST_F(GameDataContent, LoadDataTableNames) {
    auto texts = std::make_shared<fw::MemoryTextSource>();
    // The leading tab leaves the first column empty. The id 1 is therefore in the second column
    // and the asset name "click" in the fourth, which the last check of this test reads back.
    texts->Add("Assets/Extra.txt", "\t1\tr\tclick\t0\tFalse\t1\t0\t10\n");
    // Replaces the directory source from SetUp, so this test reads nothing from the real content.
    root->SetTextSource(texts);
    fw::LogCapture capture(fw::LogLevel::Warning);
    using X = Korvane::DataTableExtension;
    EXPECT_FALSE(X::LoadDataTable(*tables, "", "Assets/Extra.txt", {}));
    // One underscore splits a row class from a table name; two leave it unclear which part is
    // which, and the name is refused.
    EXPECT_FALSE(X::LoadDataTable(*tables, "Sound_A_B", "Assets/Extra.txt", {}));
    // Exactly two, so each refused name logs one warning and no more.
    EXPECT_EQ(capture.Count(fw::LogLevel::Warning), 2u);
    EXPECT_TRUE(capture.Contains(fw::LogLevel::Warning, "Data table name is invalid."));
    // A well-formed name whose class is not registered gets past the name check and fails in the
    // lookup, with a message of its own.
    EXPECT_FALSE(X::LoadDataTable(*tables, "Nothing", "Assets/Extra.txt", {}));
    EXPECT_TRUE(capture.Contains(fw::LogLevel::Warning, "Can not get data row type with class name 'Korvane.DRNothing'."));
    // A refused request must not leave an empty table behind.
    EXPECT_EQ(tables->Count(), 0);

    // "Sound_Extra" is a second table of sound rows named "Extra".
    ASSERT_TRUE(X::LoadDataTable(*tables, "Sound_Extra", "Assets/Extra.txt", {}));
    world.Step(1 / 60.f);
    // The event names the row class only, so a named table reports the same text as the plain one.
    EXPECT_TRUE(loaded.count("Korvane.DRSound"));
    // A lookup by class alone finds just the unnamed table. The named one must be asked for by its
    // name, or two tables of one class could be mixed up.
    EXPECT_EQ(tables->GetDataTable<Korvane::DRSound>(), nullptr);
    ASSERT_NE(tables->GetDataTable<Korvane::DRSound>("Extra"), nullptr);
    EXPECT_EQ(tables->GetDataTable<Korvane::DRSound>("Extra")->GetDataRow(1)->AssetName(), "click");
}

TEST_F(GameDataContent, AssetNames) {
    // Both strings are filled in while the list is built, so the loop below only compares them.
    struct Case {
        std::string got, expected;
    };
    // The last argument chooses between the text form and ".bytes"; the text form is ".txt" for
    // configs and tables and ".xml" for dictionaries. A name may hold a slash, which becomes a
    // subfolder, as in "Chariot/Scout".
    const std::vector<Case> cases = {
        {AssetUtility::GetConfigAsset("DefaultConfig", false), "Assets/GameMain/Sources/Configs/DefaultConfig.txt"},
        {AssetUtility::GetConfigAsset("DefaultConfig", true), "Assets/GameMain/Sources/Configs/DefaultConfig.bytes"},
        {AssetUtility::GetDataTableAsset("Chariot", false), "Assets/GameMain/Sources/DataTables/Chariot.txt"},
        {AssetUtility::GetDataTableAsset("Chariot", true), "Assets/GameMain/Sources/DataTables/Chariot.bytes"},
        {AssetUtility::GetDictionaryAsset(fw::Language::Korean, "Default", false),
         "Assets/GameMain/Sources/Localization/Korean/Dictionaries/Default.xml"},
        {AssetUtility::GetDictionaryAsset(fw::Language::ChineseSimplified, "Default", true),
         "Assets/GameMain/Sources/Localization/ChineseSimplified/Dictionaries/Default.bytes"},
        {AssetUtility::GetFontAsset("MainFont"), "Assets/GameMain/Sources/Fonts/MainFont.ttf"},
        {AssetUtility::GetSceneAsset("Menu"), "Assets/GameMain/Sources/Scenes/Menu.scene.json"},
        {AssetUtility::GetMusicAsset("bgm_grass"), "Assets/GameMain/Sources/Music/bgm_grass.mp3"},
        {AssetUtility::GetSoundAsset("mg_fire"), "Assets/GameMain/Sources/Sounds/mg_fire.ogg"},
        {AssetUtility::GetEntityAsset("Chariot/Scout"), "Assets/GameMain/Sources/Entities/Chariot/Scout.tmpl.json"},
        {AssetUtility::GetUIFormAsset("DialogForm"), "Assets/GameMain/Sources/UI/UIForms/DialogForm.tmpl.json"},
        {AssetUtility::GetUISoundAsset("ui_click"), "Assets/GameMain/Sources/UI/UISounds/ui_click.wav"},
        {AssetUtility::GetUIItemAsset("WeaponAndCar/10001"), "Assets/GameMain/Sources/UI/UIItems/WeaponAndCar/10001.tmpl.json"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.expected);
    // Without a localization manager the dictionary is the English one.
    EXPECT_EQ(AssetUtility::GetDictionaryAsset("Default", false),
              "Assets/GameMain/Sources/Localization/English/Dictionaries/Default.xml");
}

TEST_F(GameDataContent, ConfigHasTheMenuAndEveryChapterKey) {
    // The fixture adds no config component, so this test brings its own and gives it the text
    // directly.
    auto* config = root->GetGameObject().AddComponent<fw::ConfigComponent>();
    std::string error;
    const std::string asset = AssetUtility::GetConfigAsset("DefaultConfig", false);
    ASSERT_TRUE(config->ParseData(ReadContent(asset), error, asset)) << error;
    EXPECT_EQ(config->GetInt("Scene.Menu"), 1);

    // A table on its own, without the manager: the rows are parsed straight from the text, so no
    // event or world step is needed.
    fw::DataTable<Korvane::DRChapter> chapters("Korvane.DRChapter", "", nullptr);
    const std::string chapterAsset = AssetUtility::GetDataTableAsset("Chapter", false);
    ASSERT_TRUE(chapters.ParseData(ReadContent(chapterAsset), {}, error, chapterAsset)) << error;
    for (const auto* row : chapters.GetAllDataRows()) {
        SCOPED_TRACE(row->Id());
        // Checked before the value is read, so a missing key is reported as such and not just as a
        // wrong number.
        EXPECT_TRUE(config->HasConfig(row->SceneString()));
        // The menu holds scene 1, so a stage must lead to a higher id and can never open the menu.
        EXPECT_GT(config->GetInt(row->SceneString()), 1);
        // Rest stops, and only they, name a key with "Rest" (odd stages of every chapter).
        EXPECT_EQ(row->SceneString().find("Rest") != std::string::npos, row->StageID() % 2 == 1);
    }
}

TEST_F(GameDataContent, DictionariesOfTheFourLanguagesAndTheBuiltInOneParse) {
    auto* localization = root->GetGameObject().AddComponent<fw::LocalizationComponent>();
    for (fw::Language language : {fw::Language::ChineseSimplified, fw::Language::ChineseTraditional, fw::Language::English,
                                  fw::Language::Korean}) {
        SCOPED_TRACE(std::string(fw::LanguageName(language)));
        // Set before parsing, so each dictionary is read with its own language current.
        localization->SetLanguage(language);
        // Strings of the previous language would otherwise remain and could satisfy the checks
        // below in place of this file's.
        localization->RemoveAllRawStrings();
        const std::string asset = AssetUtility::GetDictionaryAsset(language, "Default", false);
        std::string error;
        ASSERT_TRUE(localization->ParseData(ReadContent(asset), error, asset)) << error;
        EXPECT_EQ(localization->GetString("Game.Name"), "Korvane");
        // A lower limit, so dictionaries can grow without changing the test.
        EXPECT_GE(localization->DictionaryCount(), 10);

        // Emptied again, so that "Loading.Text" has to come from the built-in dictionary. That
        // file is the same for all four languages and is parsed once under each.
        localization->RemoveAllRawStrings();
        ASSERT_TRUE(localization->ParseData(ReadContent("Assets/GameMain/Sources/Localization/BuiltinDictionary.xml"), error)) << error;
        EXPECT_TRUE(localization->HasRawString("Loading.Text"));
    }
}

TEST_F(GameDataContent, BuildInfoHasEveryMemberWithItsType) {
    // Reads the raw JSON instead of going through BuildInfo::FromJson, which accepts absent
    // members and would hide a missing one. Malformed text makes parse throw, which fails the
    // test.
    const auto info = nlohmann::json::parse(ReadContent("Assets/GameMain/Sources/Configs/BuildInfo.json"));
    for (const char* member : {"GameVersion", "WindowsAppUrl", "MacOSAppUrl", "IOSAppUrl", "AndroidAppUrl", "IntranetUrl",
                               "ExtranetUrl", "VersionUrl"})
        EXPECT_TRUE(info.at(member).is_string()) << member;
    // at() throws for a missing member, so absence fails the test just as a wrong type does.
    for (const char* member : {"IsEditor", "IsTest", "IsIntranet"}) EXPECT_TRUE(info.at(member).is_boolean()) << member;
    // True only for a number written as an integer; 1.0 would fail.
    EXPECT_TRUE(info.at("InternalGameVersion").is_number_integer());
    EXPECT_FALSE(info.at("GameVersion").get<std::string>().empty());
}

}  // namespace
