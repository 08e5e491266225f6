// The start-up chain on the real content with the real loading window: the procedure order
// is the one without it, the menu waits for the first-load clip, the stage start uncovers and
// a finished stage covers before the menu comes back.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/log/LogCapture.h"
#include "framework/procedure/ProcedureComponent.h"
#include "game/runtime/Logger.h"
#include "game/core/GameEntry.h"
#include "game/flow/ProcedureBase.h"
#include "game/flow/ProcedureMain.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/windows/LoadingWindow.h"
#include "tests/support/BootedGame.h"
#include "tests/support/StubStage.h"

namespace {

using Korvane::GameEntry;

class LoadingChain : public ::testing::Test {
protected:
    void Boot() {
        ASSERT_TRUE(game.Boot());
        // Without game modes, so a stage returns at once unless a test registers its own.
        for (auto mode : {Korvane::GameMode::Adventure, Korvane::GameMode::Survival, Korvane::GameMode::Rest})
            Korvane::ProcedureMain::RegisterGame(mode, nullptr);
    }
    void Step(int frames = 1) { game.Step(frames); }
    static std::size_t Entered() { return Korvane::ProcedureBase::History().size(); }
    static std::string Current() { return testsupport::BootedGame::CurrentProcedure(); }
    static int Status() { return Korvane::LoadingWindow::Status().value_or(-99); }
    static bool LoadingOpen() {
        return Korvane::UIManager::HasInstance() && Korvane::UIManager::Current()->GetWindow("UILoading", true, true);
    }
    void StepUntilEntered(std::size_t count, int maxFrames = 600) {
        game.StepUntil(maxFrames, [count] { return Entered() >= count; });
    }

    testsupport::BootedGame game;
};

const std::vector<std::string> kChainToSecondMenu = {
    "ProcedureLaunch", "ProcedureSplash", "ProcedureInitResources", "ProcedurePreload", "ProcedureChangeScene",
    "ProcedureMenu",   "ProcedureChangeScene", "ProcedureMain",     "ProcedureChangeScene", "ProcedureMenu"};

TEST_F(LoadingChain, TheMenuWaitsForTheFirstLoadAndTheOrderIsUnchanged) {
    fw::LogCapture log(fw::LogLevel::Warning);
    Boot();
    StepUntilEntered(6);
    ASSERT_EQ(Current(), "ProcedureMenu");
    EXPECT_EQ(Status(), -1) << "the first-load clip still plays when the menu is reached";
    EXPECT_TRUE(LoadingOpen());

    int waited = 0, idle = 0;  // frames in the menu with the clip playing / ended
    while (Current() == "ProcedureMenu" && waited + idle < 600) {
        ++(Status() != 0 ? waited : idle);
        Step();
    }
    EXPECT_GT(waited, 10) << "the menu must wait for the first-load clip";
    EXPECT_LE(idle, 1) << "the menu goes on at its first update after the clip ended";
    EXPECT_EQ(Status(), 0);
    EXPECT_TRUE(LoadingOpen()) << "the first-load cover stays up through the scene change";

    StepUntilEntered(kChainToSecondMenu.size());
    EXPECT_EQ(Korvane::ProcedureBase::History(), kChainToSecondMenu);
    EXPECT_EQ(log.Count(fw::LogLevel::Error), 0u);
    EXPECT_EQ(log.Count(fw::LogLevel::Warning), 0u);
    EXPECT_TRUE(Korvane::Logger::PendingErrors().empty());
}

TEST_F(LoadingChain, AStageUncoversOnStartAndCoversWhenOverBeforeTheMenu) {
    fw::LogCapture log(fw::LogLevel::Error);
    Boot();
    Korvane::ProcedureMain::RegisterGame(Korvane::GameMode::Adventure, [] { return std::make_unique<testsupport::StubStage>(true); });
    StepUntilEntered(8);
    ASSERT_EQ(Current(), "ProcedureMain");
    EXPECT_EQ(Status(), 2) << "entering the stage uncovers it";
    // The game is over at once: the first update swaps the uncovering clip for the covering
    // one, whose end returns to the menu.
    Step();
    EXPECT_EQ(Status(), 1);
    int covering = 0;
    while (Current() == "ProcedureMain" && covering < 600) {
        EXPECT_TRUE(LoadingOpen());
        Step();
        ++covering;
    }
    EXPECT_GT(covering, 10) << "the stage is left only when the covering clip ends";
    StepUntilEntered(kChainToSecondMenu.size());
    EXPECT_EQ(Korvane::ProcedureBase::History(), kChainToSecondMenu);
    EXPECT_EQ(Status(), 0) << "the covering clip ended, so the menu goes on";
    EXPECT_TRUE(LoadingOpen()) << "the cover holds over the menu";

    // The next stage starts with the uncovering clip, which closes the window at its end.
    StepUntilEntered(kChainToSecondMenu.size() + 2);
    ASSERT_EQ(Current(), "ProcedureMain");
    EXPECT_EQ(log.Count(fw::LogLevel::Error), 0u);
}

}  // namespace
