// The start-up chain on the real content, in-process and headless: launch through preload
// into the menu hub, the stage scene and back; the menu's wait for the loading window; the
// main procedure's hand-back when a stage ends; the language rules of the launch.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/core/LoadReport.h"
#include "framework/base/Registry.h"
#include "framework/datatable/DataTableComponent.h"
#include "framework/localization/LocalizationComponent.h"
#include "framework/log/LogCapture.h"
#include "framework/procedure/ProcedureComponent.h"
#include "framework/scene/SceneComponent.h"
#include "framework/setting/SettingComponent.h"
#include "game/services/SDKWrapper.h"
#include "game/shell/GameBoot.h"
#include "game/shell/GameEntry.h"
#include "game/shell/IGame.h"
#include "game/shell/ProcedureBase.h"
#include "game/shell/ProcedureMain.h"
#include "game/shell/ProcedureMenu.h"
#include "game/shell/ProcedurePreload.h"
#include "game/shell/ShellHooks.h"
#include "packages/sdk/AdsMode.h"

namespace {

using Korvane::GameEntry;
using Korvane::ShellHooks;

// A game mode that reports what the main procedure does with it.
class FakeGame final : public Korvane::IGame {
public:
    // The counters live outside the game in shared storage because ProcedureMain receives each
    // game as a unique_ptr and may destroy it before the test reads them. The factory, the game
    // and the test each hold a shared_ptr to the same Log.
    struct Log {
        int initialized = 0;
        int shutdown = 0;
        int updates = 0;
    };
    // Both answers are fixed for the object's life. (false, false) holds the main procedure in a
    // stage that has not begun, and (true, true) makes a stage that is over as soon as it begins.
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

// Boots the game on a headless engine and drives it frame by frame. The hooks and registered games
// are static, so they outlive a test unless TearDown clears them. Hooks and games must be set
// before the frames that use them, and most tests set them before Boot.
class ShellChain : public ::testing::Test {
protected:
    // The engine goes first, while the hooks and game factories are still in place. Tests that
    // loop over cases also call this by hand to start each case afresh. The framework's own call
    // afterwards then finds an empty engine pointer, which reset() accepts.
    void TearDown() override {
        engine.reset();
        ShellHooks::Reset();
        Korvane::ProcedureMain::ClearGames();
    }

    // Boots the launch scene; `seed` writes settings before the first frame.
    void Boot(const std::function<void(fw::SettingComponent&)>& seed = {}) {
        eng::EngineConfig config;
        config.contentRoot = KORVANE_SOURCE_CONTENT_DIR;
        config.seed = 1;
        engine = eng::Engine::CreateHeadless(config);
        Korvane::SDKWrapper::UseLocalProviders(pkg::AdsMode::Complete, {});
        eng::LoadReport report;
        std::string error;
        // ASSERT_TRUE returns from Boot alone, so after a failed boot the seed callback is skipped
        // but the calling test carries on.
        ASSERT_TRUE(Korvane::GameBoot::Boot(*engine, {}, report, error)) << error << report.ToString();
        // Settings can be written from here on because Boot has registered the setting component.
        // No frame has run yet, so procedures that read settings while stepping see the seeded
        // values.
        if (seed) seed(*fw::Registry::Get<fw::SettingComponent>());
    }
    void Step(int frames) {
        // One step is a sixtieth of a second of game time, so Step(120) stands for two seconds.
        for (int i = 0; i < frames; ++i) engine->Step(1 / 60.f);
    }
    // Gives an empty string when there is no procedure component, no current procedure, or one
    // that is not a ProcedureBase. A comparison with a real name then fails instead of crashing.
    std::string Current() const {
        const auto* p = GameEntry::Procedure ? dynamic_cast<const Korvane::ProcedureBase*>(GameEntry::Procedure->CurrentProcedure())
                                             : nullptr;
        return p ? std::string(p->Name()) : std::string();
    }
    // Steps until the history holds `count` entries (or the frame budget runs out).
    void StepUntilHistory(std::size_t count, int maxFrames = 600) {
        // The size is checked before each step, so nothing runs if the history is already long
        // enough. Running out of frames is not reported here, which is why callers check Current()
        // or History() afterwards. The default budget of 600 frames is ten seconds.
        for (int i = 0; i < maxFrames && Korvane::ProcedureBase::History().size() < count; ++i) Step(1);
    }
    // Dereferences the procedure component and its machine without a check, so it may be called
    // only after a successful Boot.
    fw::ProcedureFsm& Fsm() const { return *GameEntry::Procedure->GetFsm(); }

    std::unique_ptr<eng::Engine> engine;
};

// The counts passed to StepUntilHistory are positions in this list: 6 is the first ProcedureMenu,
// 8 is ProcedureMain and 10 is the second ProcedureMenu. A procedure added to the chain shifts all
// of them.
const std::vector<std::string> kChainToSecondMenu = {
    "ProcedureLaunch", "ProcedureSplash", "ProcedureInitResources", "ProcedurePreload", "ProcedureChangeScene",
    "ProcedureMenu",   "ProcedureChangeScene", "ProcedureMain",     "ProcedureChangeScene", "ProcedureMenu"};

TEST_F(ShellChain, RunsFromLaunchThroughTheStageAndBackToTheMenu) {
    // Capturing starts before Boot, so warnings raised while the launch scene loads count against
    // the test as well.
    fw::LogCapture log(fw::LogLevel::Warning);
    std::vector<int> loadingStatuses;
    // The completion action is dropped here, yet the chain still reaches the second menu. Neither
    // of the two requests made in this run may therefore wait for its action.
    ShellHooks::openLoadingWindow = [&](int status, ShellHooks::Action) {
        loadingStatuses.push_back(status);
        return true;
    };
    Boot();
    StepUntilHistory(kChainToSecondMenu.size());
    EXPECT_EQ(Korvane::ProcedureBase::History(), kChainToSecondMenu);

    // Every slot the launch scene provides is filled; the framework has no debugger etc.
    EXPECT_NE(GameEntry::Setting, nullptr);
    EXPECT_NE(GameEntry::DataTable, nullptr);
    EXPECT_NE(GameEntry::BuiltinData, nullptr);
    EXPECT_NE(GameEntry::Hotfix, nullptr);
    EXPECT_NE(GameEntry::VibrationComponent, nullptr);
    EXPECT_EQ(GameEntry::Debugger, nullptr);
    EXPECT_EQ(GameEntry::TestFlag, GameEntry::Flag{});

    for (std::string_view name : Korvane::ProcedurePreload::DataTableNames) {
        // Tables are looked up by the full row class name, with "Korvane.DR" in front of the
        // listed name. The string_view is turned into a std::string first because the two cannot
        // be joined with + directly.
        const fw::DataTableBase* table = GameEntry::DataTable->GetDataTable("Korvane.DR" + std::string(name));
        ASSERT_NE(table, nullptr) << name;
        EXPECT_GT(table->Count(), 0) << name;
    }
    // The stage with no game mode went straight back: the menu is the loaded scene again.
    EXPECT_EQ(GameEntry::Scene->GetLoadedSceneAssetNames(),
              std::vector<std::string>{"Assets/GameMain/Sources/Scenes/Menu.scene.json"});
    // No status 1 appears because no game is registered: the main procedure goes straight back
    // without asking for the cover that a finished stage requests.
    EXPECT_EQ(loadingStatuses, (std::vector<int>{-1, 2}));  // first load cover, then the stage's uncover
    EXPECT_EQ(log.Count(fw::LogLevel::Error), 0u);
    EXPECT_EQ(log.Count(fw::LogLevel::Warning), 0u);
}

TEST_F(ShellChain, MenuWaitsWhileTheLoadingWindowAnimates) {
    int status = -1;  // the first-load animation is running
    // The hook captures the local variable by reference, so the assignments to status below change
    // what the menu sees on its next frame.
    ShellHooks::loadingWindowStatus = [&]() -> std::optional<int> { return status; };
    Boot();
    StepUntilHistory(6);
    ASSERT_EQ(Current(), "ProcedureMenu");
    // Five seconds of frames. A menu that ignored the window or gave up waiting after a short time
    // would have moved on by now.
    Step(300);
    EXPECT_EQ(Current(), "ProcedureMenu") << "the menu must wait for the animation";
    status = 0;  // the animation ended
    Step(2);
    EXPECT_EQ(Current(), "ProcedureChangeScene");

    // StartGame ends the wait at once, whatever the window says.
    status = 1;
    // No game is registered, so the stage hands back by itself and the tenth entry is the menu
    // again. Status 1 holds it there just as -1 did, and the 30 frames below confirm that before
    // StartGame is tried.
    StepUntilHistory(10);
    ASSERT_EQ(Current(), "ProcedureMenu");
    Step(30);
    ASSERT_EQ(Current(), "ProcedureMenu");
    // Called between frames. The request is acted on in the next step while the window still
    // reports 1.
    GameEntry::Procedure->GetProcedure<Korvane::ProcedureMenu>()->StartGame();
    Step(1);
    EXPECT_EQ(Current(), "ProcedureChangeScene");
}

TEST_F(ShellChain, StoredProgressPicksSceneAndMode) {
    // One row gives the three stored indices and the mode, scene id and scene asset they must lead
    // to. In the last row 17 and 23 both normalise to 5, so progress far above ten still ends in
    // an existing scene.
    struct Case {
        int map, chapter, stage;
        Korvane::GameMode mode;
        int sceneId;
        const char* scene;
    };
    const Case cases[] = {
        {0, 0, 0, Korvane::GameMode::Adventure, 101, "Assets/GameMain/Sources/Scenes/Grass_Fight1.scene.json"},
        {0, 0, 1, Korvane::GameMode::Rest, 105, "Assets/GameMain/Sources/Scenes/Grass_Rest.scene.json"},
        {17, 23, 0, Korvane::GameMode::Adventure, 101, "Assets/GameMain/Sources/Scenes/Grass_Fight1.scene.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.map) + "/" + std::to_string(c.chapter) + "/" + std::to_string(c.stage));
        auto games = std::make_shared<FakeGame::Log>();
        // Both modes get a game, so a wrong choice shows up in the GameMode check and not as a
        // stage that returns at once. Registration is repeated for each case because TearDown
        // clears it.
        for (auto mode : {Korvane::GameMode::Adventure, Korvane::GameMode::Rest})
            Korvane::ProcedureMain::RegisterGame(mode, [games] { return std::make_unique<FakeGame>(games, false, false); });
        fw::LogCapture log(fw::LogLevel::Error);
        Boot([&](fw::SettingComponent& s) {
            s.SetInt("Setting.GameMapIndex", c.map);
            s.SetInt("Setting.GameChapterIndex", c.chapter);
            s.SetInt("Setting.GameStageIndex", c.stage);
        });
        StepUntilHistory(8);
        // Extra frames give the main procedure time to call Update by mistake. The updates check
        // below relies on them, since Update must be held back while GameBegin() is false.
        Step(5);
        ASSERT_EQ(Current(), "ProcedureMain");  // a game that has not begun keeps it there
        // The menu's choice travels to the later procedures as data on the state machine. The mode
        // is stored there as a byte, hence the cast back to the enum.
        EXPECT_EQ(static_cast<Korvane::GameMode>(Fsm().GetByte("GameMode")), c.mode);
        EXPECT_EQ(Fsm().GetInt("NextSceneId"), c.sceneId);
        EXPECT_EQ(GameEntry::Scene->GetLoadedSceneAssetNames(), std::vector<std::string>{c.scene});
        EXPECT_EQ(games->initialized, 1);
        EXPECT_EQ(games->updates, 0);
        EXPECT_EQ(log.Count(fw::LogLevel::Error), 0u);
        // Ends this case's engine and clears the registered games, so the next round boots from
        // nothing with its own seeded settings.
        TearDown();
    }
}

TEST_F(ShellChain, AFinishedStageCoversOnceThenReturnsToTheMenu) {
    auto games = std::make_shared<FakeGame::Log>();
    Korvane::ProcedureMain::RegisterGame(Korvane::GameMode::Adventure,
                                         [games] { return std::make_unique<FakeGame>(games, true, true); });
    std::vector<int> statuses;
    // Keeps the completion action of the covering request, so the test decides when the animation
    // ends.
    ShellHooks::Action coverEnded;
    ShellHooks::openLoadingWindow = [&](int status, ShellHooks::Action done) {
        statuses.push_back(status);
        // Statuses -1 and 2 also pass an action. Keeping just the one for status 1 makes sure that
        // coverEnded belongs to the end of the stage.
        if (status == 1) coverEnded = std::move(done);
        return true;
    };
    Boot();
    StepUntilHistory(8);
    ASSERT_EQ(Current(), "ProcedureMain");
    Step(120);  // the covering animation takes its time: one request only, still in the stage
    // -1 covers the first load, 2 uncovers the stage, and 1 covers it again at its end. GameOver()
    // stays true during all 120 frames, so a request made on each frame would fill this list with
    // further 1s.
    EXPECT_EQ(statuses, (std::vector<int>{-1, 2, 1}));
    EXPECT_EQ(Current(), "ProcedureMain");
    ASSERT_TRUE(coverEnded);
    // The change of procedure and the game's shutdown happen inside this call. The checks that
    // follow run without a step in between.
    coverEnded();
    EXPECT_EQ(Current(), "ProcedureChangeScene");
    EXPECT_EQ(games->shutdown, 1);
    StepUntilHistory(10);
    EXPECT_EQ(Current(), "ProcedureMenu");
    coverEnded();  // a late second call must not move the machine again
    EXPECT_EQ(Current(), "ProcedureMenu");
}

TEST_F(ShellChain, AFinishedStageWithoutALoadingWindowReturnsAtOnce) {
    auto games = std::make_shared<FakeGame::Log>();
    Korvane::ProcedureMain::RegisterGame(Korvane::GameMode::Adventure,
                                         [games] { return std::make_unique<FakeGame>(games, true, true); });
    // No loading window hook is set, so there is no animation to wait for. The history must equal
    // that of a stage without any game, while the counters prove that a game did run and was shut
    // down once.
    Boot();
    StepUntilHistory(10);
    EXPECT_EQ(Korvane::ProcedureBase::History(), kChainToSecondMenu);
    EXPECT_EQ(games->initialized, 1);
    EXPECT_EQ(games->shutdown, 1);
}

TEST_F(ShellChain, LaunchKeepsASupportedLanguageAndStoresEnglishOtherwise) {
    // The language in use and the stored setting are checked separately, because an unsupported
    // choice must also be overwritten. "French" and "Klingon" both end as English in both places.
    struct Case {
        const char* stored;
        fw::Language language;
        const char* storedAfter;
    };
    for (const Case& c : {Case{"Korean", fw::Language::Korean, "Korean"},
                          Case{"ChineseTraditional", fw::Language::ChineseTraditional, "ChineseTraditional"},
                          Case{"French", fw::Language::English, "English"}, Case{"Klingon", fw::Language::English, "English"}}) {
        SCOPED_TRACE(c.stored);
        Boot([&](fw::SettingComponent& s) { s.SetString("Setting.Language", c.stored); });
        // A few frames are enough for the launch to read the setting and apply the language. The
        // rest of the chain does not matter here.
        Step(3);
        EXPECT_EQ(GameEntry::Localization->GetLanguage(), c.language);
        EXPECT_EQ(GameEntry::Setting->GetString("Setting.Language"), c.storedAfter);
        TearDown();
    }
}

TEST_F(ShellChain, RewardedVideoCallbacksAreOptional) {
    Boot();
    Step(2);
    int completed = 0;
    GameEntry::ShowRewardBasedVideo([&] { ++completed; });
    Step(3);
    EXPECT_EQ(completed, 1);
    // The counter stays at 1 after this call, which also shows that the callback of the first
    // video is not kept and run again.
    GameEntry::ShowRewardBasedVideo({}, {}, {});  // no callbacks: the video still finishes quietly
    Step(3);
    EXPECT_EQ(completed, 1);
}

TEST_F(ShellChain, PlayTimeIsReportedEachMinuteAndFirstPlayOnce) {
    Boot();
    // Asks for the instance and its events anew at each check, so every comparison sees the list
    // as it stands then.
    auto sent = [] { return Korvane::SDKWrapper::Instance()->SentEvents(); };
    // Stops one second short of the first minute. The next two seconds cross it at 61, and the
    // last run ends at 121, past the second minute. The margins keep rounding in the summed frame
    // times from deciding the result.
    engine->RunFor(59.f, 1 / 60.f);
    EXPECT_TRUE(sent().empty());
    EXPECT_FALSE(GameEntry::FirstLogin());
    engine->RunFor(2.f, 1 / 60.f);
    EXPECT_EQ(sent(), (std::vector<std::string>{"AC_playtime", "AC_firstPlay"}));
    // The flag reads false until AC_firstPlay has been sent and true afterwards, which is why the
    // second minute adds AC_playtime alone.
    EXPECT_TRUE(GameEntry::FirstLogin());
    EXPECT_EQ(GameEntry::Setting->Store().PendingChangeCount(), 0u) << "First_Play is saved at once";
    engine->RunFor(60.f, 1 / 60.f);
    EXPECT_EQ(sent(), (std::vector<std::string>{"AC_playtime", "AC_firstPlay", "AC_playtime"}));
}

}  // namespace
