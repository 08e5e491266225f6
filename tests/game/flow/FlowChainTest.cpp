// The start-up chain on the real content, in-process and headless: launch through preload
// into the menu hub, the stage scene and back; the menu's start; the main procedure's
// hand-back when a stage ends; the stored progress and language rules of the launch; and two
// boots one after the other sharing nothing.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/ComponentRegistry.h"
#include "framework/base/Registry.h"
#include "framework/datatable/DataTableComponent.h"
#include "framework/localization/LocalizationComponent.h"
#include "framework/log/LogCapture.h"
#include "framework/procedure/ProcedureComponent.h"
#include "framework/scene/SceneComponent.h"
#include "framework/setting/SettingComponent.h"
#include "game/core/GameEntry.h"
#include "game/core/IGame.h"
#include "game/flow/GameBoot.h"
#include "game/flow/ProcedureBase.h"
#include "game/flow/ProcedureMain.h"
#include "game/modes/AdventureGame.h"
#include "game/modes/RestGame.h"
#include "game/entity/EntityProducer.h"
#include "game/units/PlayerChariot.h"
#include "game/flow/ProcedureMenu.h"
#include "game/flow/ProcedurePreload.h"
#include "game/level/BezierSpline.h"
#include "game/presentation/CameraController.h"
#include "game/presentation/TouchControlComponent.h"
#include "game/services/SDKWrapper.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/windows/LoadingWindow.h"
#include "game/ui/windows/UILoadingModel.h"
#include "tests/support/BootedGame.h"

namespace {

using Korvane::GameEntry;

// A game mode that reports what the main procedure does with it.
class FakeGame final : public Korvane::IGame {
public:
    // The counts live outside the game and are shared with the test, so they can still be read
    // after the game object has been destroyed.
    struct Log {
        int initialized = 0;
        int shutdown = 0;
        int updates = 0;
    };
    // Both answers are fixed for the game's whole life. The tests use two pairs: false and false
    // for a stage that waits for good, true and true for one that is over at its first check.
    FakeGame(std::shared_ptr<Log> log, bool begins, bool endsAtOnce) : m_log(std::move(log)), m_begins(begins), m_ends(endsAtOnce) {}
    void Initialize() override { ++m_log->initialized; }
    void Shutdown() override { ++m_log->shutdown; }
    void Update(float, float) override { ++m_log->updates; }
    bool GameBegin() const override { return m_begins; }
    bool GameOver() const override { return m_ends; }

private:
    std::shared_ptr<Log> m_log;
    bool m_begins;
    bool m_ends;
};

// No teardown: everything a boot makes belongs to the engine's world and goes with it.
class FlowChain : public ::testing::Test {
protected:
    // Boots the launch scene in a fresh engine; no frame has run yet, so the caller may still
    // write settings and register game modes. Without `gameModes` the boot's modes are taken
    // out again, so a stage returns to the menu at once.
    void Boot(bool gameModes = false) {
        // The previous run is torn down completely before the next one is built, so two engines
        // never exist side by side in this fixture.
        game.reset();
        game.emplace();
        // A failed assertion leaves only this function, not the test that called it, so a test
        // goes on after a failed boot and reports further failures.
        ASSERT_TRUE(game->Boot());
        if (!gameModes)
            for (auto mode : {Korvane::GameMode::Adventure, Korvane::GameMode::Survival, Korvane::GameMode::Rest})
                Korvane::ProcedureMain::RegisterGame(mode, nullptr);
    }
    // Goes through the framework's registry because the GameEntry slots are still empty before the
    // first frame, and that is when the tests write their settings.
    static fw::SettingComponent& Settings() { return *fw::Registry::Get<fw::SettingComponent>(); }
    // Call it after Boot, which would otherwise clear the modes again. The factory copies its
    // captures, so every game it makes reports into the same log. Survival is left as Boot set it.
    static void RegisterGames(const std::shared_ptr<FakeGame::Log>& log, bool begins, bool ends) {
        for (auto mode : {Korvane::GameMode::Adventure, Korvane::GameMode::Rest})
            Korvane::ProcedureMain::RegisterGame(mode, [=] { return std::make_unique<FakeGame>(log, begins, ends); });
    }
    void Step(int frames = 1) { game->Step(frames); }
    static std::string Current() { return testsupport::BootedGame::CurrentProcedure(); }
    // Steps until the history holds `count` entries (or the frame budget runs out).
    void StepUntilHistory(std::size_t count, int maxFrames = 600) {
        // Running out of frames is not a failure here, so callers check the procedure or the
        // history afterwards.
        game->StepUntil(maxFrames, [count] { return Korvane::ProcedureBase::History().size() >= count; });
    }
    static fw::ProcedureFsm& Fsm() { return *GameEntry::Procedure()->GetFsm(); }
    // Returns null both when there is no window manager and when the kept model is absent or of
    // another type, so callers assert on it before reading it.
    static const Korvane::UILoadingModel* LoadingModel() {
        const Korvane::UIManager* manager = Korvane::UIManager::Current();
        return manager ? dynamic_cast<const Korvane::UILoadingModel*>(manager->GetKeepModel("UILoading")) : nullptr;
    }

    // Held as an optional so that one test can boot several times, each time from nothing.
    std::optional<testsupport::BootedGame> game;
};

// No engine is booted: registering the components must be enough to create each one from the name
// a scene would use.
TEST(GameBoot, EveryGameComponentCanBePlacedInAScene) {
    Korvane::GameBoot::RegisterComponents();
    for (const char* name : {"GameEntry", "BuiltinDataComponent", "VibrationComponent", "HotfixComponent", "SDKWrapper",
                             "PlaySound", "PlayerMoneyComponent", "CameraController", "TouchControlComponent",
                             "VirtualJoystick", "BezierSpline", "HPBarPoint"}) {
        const auto component = eng::ComponentRegistry::Instance().Create(name);
        EXPECT_NE(component, nullptr) << name;
    }
}

// The tests step to places in this list by count: 6 entries reach the first menu, 8 reach the main
// procedure and all 10 reach the menu again.
const std::vector<std::string> kChainToSecondMenu = {
    "ProcedureLaunch", "ProcedureSplash", "ProcedureInitResources", "ProcedurePreload", "ProcedureChangeScene",
    "ProcedureMenu",   "ProcedureChangeScene", "ProcedureMain",     "ProcedureChangeScene", "ProcedureMenu"};

TEST_F(FlowChain, RunsFromLaunchThroughTheStageAndBackToTheMenu) {
    // Capturing starts before the boot, so a warning given while the scene loads is counted too.
    fw::LogCapture log(fw::LogLevel::Warning);
    Boot();
    StepUntilHistory(kChainToSecondMenu.size());
    EXPECT_EQ(Korvane::ProcedureBase::History(), kChainToSecondMenu);

    // Every slot the launch scene provides is filled; the framework has no debugger etc.
    EXPECT_NE(GameEntry::Setting(), nullptr);
    EXPECT_NE(GameEntry::DataTable(), nullptr);
    EXPECT_NE(GameEntry::BuiltinData(), nullptr);
    EXPECT_NE(GameEntry::Hotfix(), nullptr);
    EXPECT_NE(GameEntry::VibrationComponent(), nullptr);
    EXPECT_NE(GameEntry::PlayerMoneyComponent(), nullptr);
    ASSERT_NE(GameEntry::CameraController(), nullptr);
    EXPECT_TRUE(GameEntry::CameraController()->spline);
    ASSERT_NE(GameEntry::TouchControl(), nullptr);
    EXPECT_NE(GameEntry::TouchControl()->Joystick(), nullptr);
    ASSERT_TRUE(GameEntry::TouchControl()->m_TouchCanvas);
    EXPECT_FALSE(GameEntry::TouchControl()->m_TouchCanvas->GetGameObject().ActiveSelf()) << "hidden until a fight";
    EXPECT_EQ(GameEntry::Debugger(), nullptr);
    EXPECT_EQ(GameEntry::TestFlag(), GameEntry::Flag{});

    for (std::string_view name : Korvane::ProcedurePreload::DataTableNames) {
        // Tables are looked up by full type name, so an entry "Entity" is found as
        // "Korvane.DREntity".
        const fw::DataTableBase* table = GameEntry::DataTable()->GetDataTable("Korvane.DR" + std::string(name));
        ASSERT_NE(table, nullptr) << name;
        EXPECT_GT(table->Count(), 0) << name;
    }
    // The stage with no game mode went straight back: the menu is the loaded scene again,
    // under the loading window's cover.
    EXPECT_EQ(GameEntry::Scene()->GetLoadedSceneAssetNames(),
              std::vector<std::string>{"Assets/GameMain/Sources/Scenes/Menu.scene.json"});
    // Comparing with a filled optional makes the check fail as well when there is no status at
    // all.
    EXPECT_EQ(Korvane::LoadingWindow::Status(), std::optional<int>(Korvane::UILoadingModel::StatusUncover))
        << "the stage's uncover was the last clip asked for";
    EXPECT_EQ(log.Count(fw::LogLevel::Error), 0u);
    EXPECT_EQ(log.Count(fw::LogLevel::Warning), 0u);
}

// The menu would otherwise go on by itself once the loading clip has ended. The test therefore
// first proves that the clip is still running and the menu is held, so the change that follows can
// only come from StartGame.
TEST_F(FlowChain, StartGameEndsTheMenusWaitAtOnce) {
    Boot();
    StepUntilHistory(6);
    ASSERT_EQ(Current(), "ProcedureMenu");
    // A missing status counts as 0 here, so the assertion also fails when there is no clip to wait
    // for.
    ASSERT_NE(Korvane::LoadingWindow::Status().value_or(0), 0) << "the first-load clip still plays";
    Step(2);
    ASSERT_EQ(Current(), "ProcedureMenu") << "the menu waits for the clip";
    GameEntry::Procedure()->GetProcedure<Korvane::ProcedureMenu>()->StartGame();
    // StartGame needs one more update before the change of procedure is visible.
    Step();
    EXPECT_EQ(Current(), "ProcedureChangeScene");
}

TEST_F(FlowChain, StoredProgressPicksSceneAndMode) {
    struct Case {
        int map, chapter, stage;
        Korvane::GameMode mode;
        int sceneId;
        const char* scene;
        const char* mended;  // a stored stage the tables cannot serve is mended with this warning
    };
    const char* kFight1 = "Assets/GameMain/Sources/Scenes/Grass_Fight1.scene.json";
    const char* kBoss = "Assets/GameMain/Sources/Scenes/Grass_Boss.scene.json";
    // Stage indices start at 0, and one outside the range is brought to the nearest end: 9 and
    // 999999999 both become 8, the boss in scene 106, and -7 becomes 0, the first fight in scene
    // 101. A negative map falls back to the first stage, while map 17 with chapter 23 is accepted
    // without a warning and leads to scene 301.
    const Case cases[] = {
        {0, 0, 0, Korvane::GameMode::Adventure, 101, kFight1, nullptr},
        {0, 0, 1, Korvane::GameMode::Rest, 105, "Assets/GameMain/Sources/Scenes/Grass_Rest.scene.json", nullptr},
        {17, 23, 0, Korvane::GameMode::Adventure, 301, "Assets/GameMain/Sources/Scenes/Water_Fight1.scene.json", nullptr},
        {0, 0, 9, Korvane::GameMode::Adventure, 106, kBoss, "stage 8 is played instead"},
        {0, 0, -7, Korvane::GameMode::Adventure, 101, kFight1, "stage 0 is played instead"},
        {0, 0, 999999999, Korvane::GameMode::Adventure, 106, kBoss, "stage 8 is played instead"},
        {-7, 0, 0, Korvane::GameMode::Adventure, 101, kFight1, "the first stage is played instead"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.map) + "/" + std::to_string(c.chapter) + "/" + std::to_string(c.stage));
        // A new capture for every case starts the warning count at zero, which the exact counts
        // below depend on.
        fw::LogCapture log(fw::LogLevel::Warning);
        Boot();
        auto games = std::make_shared<FakeGame::Log>();
        // A game that has neither begun nor ended holds the run in the main procedure, so the
        // scene and mode can be examined there.
        RegisterGames(games, false, false);
        // The three values are written after the boot but before any frame, so the start-up chain
        // finds them when it picks the stage.
        Settings().SetInt("Setting.GameMapIndex", c.map);
        Settings().SetInt("Setting.GameChapterIndex", c.chapter);
        Settings().SetInt("Setting.GameStageIndex", c.stage);
        StepUntilHistory(8);
        Step(5);
        ASSERT_EQ(Current(), "ProcedureMain");  // a game that has not begun keeps it there
        EXPECT_EQ(static_cast<Korvane::GameMode>(Fsm().GetByte("GameMode")), c.mode);
        EXPECT_EQ(Fsm().GetInt("NextSceneId"), c.sceneId);
        EXPECT_EQ(GameEntry::Scene()->GetLoadedSceneAssetNames(), std::vector<std::string>{c.scene});
        EXPECT_EQ(games->initialized, 1);
        // The main procedure must not update a game that has not begun, even though five more
        // frames have passed.
        EXPECT_EQ(games->updates, 0);
        EXPECT_EQ(log.Count(fw::LogLevel::Error), 0u);
        EXPECT_EQ(log.Count(fw::LogLevel::Warning), c.mended ? 1u : 0u);
        // For a stage that needs no mending the first half is already true, so the null text is
        // neither searched for nor printed.
        EXPECT_TRUE(!c.mended || log.Contains(fw::LogLevel::Warning, c.mended)) << c.mended;
    }
}

// Leaving a finished stage takes two steps: the main procedure asks for the covering clip and
// hands it a callback, and the callback makes the change when the clip ends. The test keeps a copy
// of that callback to call it again later.
TEST_F(FlowChain, AFinishedStageCoversOnceThenReturnsToTheMenu) {
    Boot();
    auto games = std::make_shared<FakeGame::Log>();
    RegisterGames(games, true, true);
    StepUntilHistory(8);
    ASSERT_EQ(Current(), "ProcedureMain");
    Step();  // the game is over: the covering clip is asked for, with the way back
    ASSERT_NE(LoadingModel(), nullptr);
    EXPECT_EQ(LoadingModel()->status, Korvane::UILoadingModel::StatusCover);
    // Copied rather than referenced, because the model may hold something else by the time the
    // copy is called.
    const std::function<void()> backToMenu = LoadingModel()->anim_end_act;
    ASSERT_TRUE(backToMenu);
    // The game still reports that it is over during these frames, yet the procedure has to wait
    // for the clip.
    Step(5);
    EXPECT_EQ(Current(), "ProcedureMain") << "the stage is left only when the cover has ended";
    StepUntilHistory(kChainToSecondMenu.size());
    EXPECT_EQ(Current(), "ProcedureMenu");
    // The game is shut down exactly once, although its end was seen over many frames.
    EXPECT_EQ(games->shutdown, 1);
    // By now the main procedure has been left, so the callback has to notice this and do nothing.
    backToMenu();  // a late second call must not move the machine again
    EXPECT_EQ(Current(), "ProcedureMenu");
}

// Without windows there is no clip whose end could call back, so the main procedure must make the
// change itself or the run would stay there forever. The order of procedures is the same as with
// windows.
TEST_F(FlowChain, AFinishedStageWithoutAWindowManagerReturnsAtOnce) {
    Boot();
    // Removed before the first frame, so the whole chain runs without a manager.
    Korvane::UIManager::DeleteInstance();  // a run without windows
    auto games = std::make_shared<FakeGame::Log>();
    RegisterGames(games, true, true);
    StepUntilHistory(10);
    EXPECT_EQ(Korvane::ProcedureBase::History(), kChainToSecondMenu);
    EXPECT_EQ(games->initialized, 1);
    EXPECT_EQ(games->shutdown, 1);
}

// The stored name decides the language at launch. Korean and ChineseTraditional are kept as they
// are; French and Klingon both end as English, and the setting is overwritten so that the next
// launch reads a supported name.
TEST_F(FlowChain, LaunchKeepsASupportedLanguageAndStoresEnglishOtherwise) {
    struct Case {
        const char* stored;
        fw::Language language;
        const char* storedAfter;
    };
    for (const Case& c : {Case{"Korean", fw::Language::Korean, "Korean"},
                          Case{"ChineseTraditional", fw::Language::ChineseTraditional, "ChineseTraditional"},
                          Case{"French", fw::Language::English, "English"}, Case{"Klingon", fw::Language::English, "English"}}) {
        SCOPED_TRACE(c.stored);
        // The language is settled during the first frames of a run, so each case needs a boot of
        // its own.
        Boot();
        Settings().SetString("Setting.Language", c.stored);
        Step(3);
        EXPECT_EQ(GameEntry::Localization()->GetLanguage(), c.language);
        EXPECT_EQ(GameEntry::Setting()->GetString("Setting.Language"), c.storedAfter);
    }
}

TEST_F(FlowChain, RewardedVideoCallbacksAreOptional) {
    Boot();
    Step(2);
    // Counts the reward events sent so far: the comparison gives 1 for a match and 0 otherwise.
    // The total covers the whole run, so it goes from 1 to 2 with the second video.
    auto rewards = [] {
        std::size_t n = 0;
        for (const std::string& event : Korvane::SDKWrapper::Instance()->SentEvents()) n += event == "AC_GetVideoReward";
        return n;
    };
    int completed = 0;
    GameEntry::ShowRewardBasedVideo([&] { ++completed; });
    Step(3);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(rewards(), 1u);
    // Calling an empty std::function throws, so each of the three must be tested before it is
    // used.
    GameEntry::ShowRewardBasedVideo({}, {}, {});  // no callbacks: the video is still shown and rewarded
    Step(3);
    EXPECT_EQ(rewards(), 2u);
    EXPECT_EQ(completed, 1) << "the first request's callback ran once only";
}

// The clock is followed in three stretches. At 59 seconds nothing has been sent, at 61 the first
// minute has brought both events, and at 121 the second minute adds a play time event alone.
TEST_F(FlowChain, PlayTimeIsReportedEachMinuteAndFirstPlayOnce) {
    Boot();
    // The lambda returns a copy, so each check looks at the list as it was at that moment.
    auto sent = [] { return Korvane::SDKWrapper::Instance()->SentEvents(); };
    // Stops a second short of the minute, and the next stretch ends a second past it, so small
    // rounding errors in adding up 1/60 second steps cannot change the result.
    game->Engine().RunFor(59.f, 1 / 60.f);
    EXPECT_TRUE(sent().empty());
    EXPECT_FALSE(GameEntry::FirstLogin());
    game->Engine().RunFor(2.f, 1 / 60.f);
    EXPECT_EQ(sent(), (std::vector<std::string>{"AC_playtime", "AC_firstPlay"}));
    EXPECT_TRUE(GameEntry::FirstLogin());
    // Nothing may be left waiting to be written; otherwise a run cut short here would report the
    // first play again next time.
    EXPECT_EQ(GameEntry::Setting()->Store().PendingChangeCount(), 0u) << "First_Play is saved at once";
    game->Engine().RunFor(60.f, 1 / 60.f);
    EXPECT_EQ(sent(), (std::vector<std::string>{"AC_playtime", "AC_firstPlay", "AC_playtime"}));
}

// Keeps the real game modes, unlike the other tests here, and checks that stage index 0 starts a
// fight and index 1 a rest stop.
TEST_F(FlowChain, TheBootsModesRunTheStagesTheMenuPicks) {
    Boot(true);
    StepUntilHistory(8);
    ASSERT_EQ(Current(), "ProcedureMain");
    // The result is typed, so a null pointer means that the running game is not an adventure.
    auto* fight = Korvane::ProcedureMain::Current<Korvane::AdventureGame>();
    ASSERT_NE(fight, nullptr) << "a fight stage";
    // A second of frames shows that the stage neither ends nor begins by itself.
    Step(60);
    EXPECT_EQ(Current(), "ProcedureMain") << "the stage waits for the player";
    ASSERT_NE(fight->Producer(), nullptr) << "the stage scene's producer";
    ASSERT_NE(fight->MainPlayer(), nullptr);
    EXPECT_NEAR(fight->MainPlayer()->GetTransform().GetPosition().z, -42.f, 0.5f) << "at the phase location";
    EXPECT_EQ(fight->EnemyCount(), 4) << "the first wave is out, waiting for the start";
    // Stands in for the player's tap. The fight has begun as soon as the call returns, with no
    // frame in between.
    fight->OnClickUIPreStartContinue();
    EXPECT_TRUE(fight->GameBegin());

    // Ends the first run, so the fight pointer must not be used from here on.
    game.reset();
    Boot(true);
    Settings().SetInt("Setting.GameStageIndex", 1);
    StepUntilHistory(8);
    ASSERT_EQ(Current(), "ProcedureMain");
    EXPECT_NE(Korvane::ProcedureMain::Current<Korvane::RestGame>(), nullptr) << "a rest stop";
}

// Runs the whole chain twice in one process. Anything kept in a static, such as the procedure
// history, the component slots or the tables, would show up in the second run as leftover entries,
// different counts or a warning.
TEST_F(FlowChain, TwoBootsOneAfterTheOtherShareNothing) {
    // What a run leaves behind: its procedures, its tables and its window manager.
    struct Outcome {
        std::vector<std::string> procedures;
        std::map<std::string, int> tables;
        const void* windows = nullptr;
    };
    auto run = [&] {
        Boot();
        Outcome out;
        // These two checks come before any frame, when the only possible content would be left
        // over from the run before.
        EXPECT_TRUE(Korvane::ProcedureBase::History().empty()) << "a new run starts with no procedures";
        EXPECT_EQ(GameEntry::Setting(), nullptr) << "a new run starts with empty slots";
        StepUntilHistory(kChainToSecondMenu.size());
        out.procedures = Korvane::ProcedureBase::History();
        // A missing table is skipped here without a failure; the comparison of the map's size with
        // the number of names catches it at the end.
        for (std::string_view name : Korvane::ProcedurePreload::DataTableNames)
            if (const fw::DataTableBase* table = GameEntry::DataTable()->GetDataTable("Korvane.DR" + std::string(name)))
                out.tables[std::string(name)] = table->Count();
        // Kept only to be compared with null. The object belongs to its run, so the pointer must
        // not be followed later, and the two addresses are not compared because memory can be used
        // again.
        out.windows = Korvane::UIManager::Current();
        return out;
    };
    // One capture spans both runs, so it also sees what is logged while the first engine is taken
    // down during the second boot.
    fw::LogCapture log(fw::LogLevel::Warning);
    const Outcome first = run();
    const Outcome second = run();  // the first engine goes as the second boots: no teardown
    EXPECT_EQ(first.procedures, kChainToSecondMenu);
    EXPECT_EQ(second.procedures, first.procedures);
    EXPECT_EQ(second.tables, first.tables);
    EXPECT_EQ(second.tables.size(), Korvane::ProcedurePreload::DataTableNames.size());
    EXPECT_NE(second.windows, nullptr);
    EXPECT_EQ(log.Count(fw::LogLevel::Error), 0u);
    EXPECT_EQ(log.Count(fw::LogLevel::Warning), 0u);
}

}  // namespace
