/*
 * Runs tab-separated config text through the config component and checks the typed values, the
 * defaults and the error messages. The fixture places a root with an in-memory text source, an
 * event component and the config component on one object, and its event handlers write outcomes to
 * a list. ReadData takes the asynchronous path: the text goes into the source, the read is
 * requested, and after a world step the outcome arrives as an event. ParseData fills the same
 * table directly.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "framework/base/FrameworkRoot.h"
#include "framework/base/MemoryTextSource.h"
#include "framework/config/ConfigComponent.h"
#include "framework/event/EventComponent.h"
#include "framework/event/LoadConfigFailureEventArgs.h"
#include "framework/event/LoadConfigSuccessEventArgs.h"
#include "framework/log/LogCapture.h"

namespace {

constexpr const char* kAsset = "Assets/GameMain/Sources/Configs/DefaultConfig.txt";
// Fields are split at tabs: an empty first column, then key, remark and value. Lines starting with
// # and blank lines are skipped, and columns after the value are ignored.
constexpr const char* kText =
    "#\tDefault Config\t\t\r\n"
    "#\tName\tRemark\tValue\r\n"
    "\tScene.Menu\tmenu hub\t2\r\n"
    "\r\n"
    "\tGame.Speed\t\t1.5\r\n"
    "\tGame.Debug\t\t\"TRUE\"\r\n"
    "\tGame.Title\tshown at start\tKorvane\tignored extra\r\n";

class ConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* go = eng::GameObject::Create("Framework");
        // The root gets the text source before the config component exists, so it is in place for
        // the first read.
        go->AddComponent<fw::FrameworkRoot>()->SetTextSource(texts);
        events = go->AddComponent<fw::EventComponent>();
        config = go->AddComponent<fw::ConfigComponent>();
        // The subscriptions come before any read, so the list sees the first outcome as well.
        events->Subscribe(fw::LoadConfigSuccessEventArgs::EventId, fw::EventHandler([this](eng::Object*, const fw::EventArgs& e) {
                              log.push_back("success " + static_cast<const fw::LoadConfigSuccessEventArgs&>(e).configAssetName);
                          }));
        events->Subscribe(fw::LoadConfigFailureEventArgs::EventId, fw::EventHandler([this](eng::Object*, const fw::EventArgs& e) {
                              log.push_back("failure " + static_cast<const fw::LoadConfigFailureEventArgs&>(e).errorMessage);
                          }));
    }

    eng::World world;
    std::shared_ptr<fw::MemoryTextSource> texts = std::make_shared<fw::MemoryTextSource>();
    fw::EventComponent* events = nullptr;
    fw::ConfigComponent* config = nullptr;
    std::vector<std::string> log;
};

}  // namespace

TEST_F(ConfigTest, ReadsTheTabFormatAsynchronouslyAndConvertsValues) {
    texts->Add(kAsset, kText);
    config->ReadData(kAsset, 0, {});
    // Requesting the read stores nothing yet; values appear after the next step.
    EXPECT_FALSE(config->HasConfig("Scene.Menu"));
    world.Step(1 / 60.f);
    EXPECT_EQ(log, (std::vector<std::string>{std::string("success ") + kAsset}));
    EXPECT_EQ(config->GetInt("Scene.Menu"), 2);
    EXPECT_FLOAT_EQ(config->GetFloat("Game.Speed"), 1.5f);
    // The file holds "TRUE" in quotes and capitals: the quotes are trimmed and case does not
    // matter.
    EXPECT_TRUE(config->GetBool("Game.Debug"));
    EXPECT_EQ(config->GetString("Game.Title"), "Korvane");
    // Four data lines: the two header lines and the blank one add no entries.
    EXPECT_EQ(config->Count(), 4);
}

TEST_F(ConfigTest, MissingOrUnconvertibleValuesWarnAndYieldTheDefault) {
    std::string error;
    ASSERT_TRUE(config->ParseData(kText, error)) << error;
    fw::LogCapture capture(fw::LogLevel::Warning);
    EXPECT_EQ(config->GetInt("Scene.Missing"), 0);
    EXPECT_TRUE(capture.Contains(fw::LogLevel::Warning, "Scene.Missing"));
    // The caller's default comes back both for a missing key and for a value of the wrong kind, so
    // the warning is what tells them from a real 9.
    EXPECT_EQ(config->GetInt("Game.Title", 9), 9);  // "Korvane" is not an int
    EXPECT_EQ(config->GetInt("Game.Speed", 9), 9);  // nor is "1.5"
    EXPECT_FALSE(config->GetBool("Scene.Menu"));    // "2" is not a bool
    EXPECT_EQ(config->GetString("Nope", "fallback"), "fallback");
    // One warning per failed lookup: Scene.Missing, Game.Title, Game.Speed, Scene.Menu read as a
    // bool, and Nope.
    EXPECT_EQ(capture.Count(fw::LogLevel::Warning), 5u);
}

TEST_F(ConfigTest, BadLinesNameTheAssetAndTheLine) {
    struct Case {
        const char* text;
        const char* fragment;
    };
    const Case cases[] = {
        {"#\theader\n\tA\tremark\t1\n\tB\tonly three\n", "line 3"},
        {"\tA\t\t1\n\t\tremark\t2\n", "line 2: the key is empty"},
        {"\tA\t\t1\r\n\tA\t\t2\r\n", "line 2: config 'A' is already defined"},
    };
    for (const Case& c : cases) {
        // All cases define A, so entries left by the previous case could raise the duplicate error
        // in the wrong one.
        config->RemoveAllConfigs();
        log.clear();
        texts->Add(kAsset, c.text);
        config->ReadData(kAsset);
        world.Step(1 / 60.f);
        // Exactly one event per read: a failure is not accompanied by a success.
        ASSERT_EQ(log.size(), 1u) << c.text;
        EXPECT_NE(log[0].find("failure"), std::string::npos) << log[0];
        EXPECT_NE(log[0].find(kAsset), std::string::npos) << log[0];
        EXPECT_NE(log[0].find(c.fragment), std::string::npos) << log[0];
    }
}
