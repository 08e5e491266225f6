// The bot and a stage's structures in the real game: from progress stored at Fight4 it waits in
// front of the hostage rooms until they open, clears the waves and leaves through the exit door,
// which is the only way that stage ends.

#include <gtest/gtest.h>

#include "tests/support/GameRunner.h"

namespace {

TEST(BotStructuresRun, TheBotRescuesAHostageAndLeavesFight4ThroughTheExitDoor) {
    testsupport::GameRunner runner("bot-fight4");
    runner.Store({{"Setting.GameStageIndex", fw::SettingValue{int32_t{6}}}});
    const auto run = runner.Run({"--bot", "--stages", "1", "--max-seconds", "400", "--seed", "1"});
    EXPECT_EQ(run.status, 0);
    ASSERT_EQ(run.Stages().size(), 1u) << run.Stages().dump();
    const auto& stage = run.Stages()[0];
    EXPECT_EQ(stage["stage"], 6);
    EXPECT_EQ(stage["result"], "GameSuccess") << "the car drove into the open exit door";
    EXPECT_GT(stage["hostages"].get<int>(), 0) << "a rescued hostage got away before the stage ended";
}

}  // namespace
