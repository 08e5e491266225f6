// The bot, on the combat range and in the real game (a stage, an idle car's loss, the chapter). On the range it takes the stick from the
// scripted route at once and, seeing
// only its car, the turrets and the coins, drives round the walls to every turret, kills them
// all and picks up what they and the yard hold.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/GameRunner.h"

namespace {

using testsupport::GameRunner;

TEST(BotRun, TheBotClearsTheCombatRangeAndCollectsItsCoins) {
    const auto run = GameRunner::RunFixture("combat-range", {"--bot", "--max-seconds", "60", "--seed", "5"});
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(run.Count("kills"), 6) << run.out;
    // The yard's coins and each turret's drop, and whatever the wrecks let fall at random.
    EXPECT_GE(run.Count("money"), 3 * 10 + 6 * 20) << run.out;
}

// The bot on the real game from a fresh data dir: it starts the first stage through the launch,
// reward and pre-start windows, wins the fight and the report and the store show it.
// Runs the game headless with `options` on a fresh data dir and returns the run.
GameRunner::Result RunGame(const std::string& name, const std::vector<std::string>& options) {
    GameRunner runner("bot-" + name);
    auto run = runner.Run(options);
    EXPECT_EQ(run.status, 0);
    return run;
}

TEST(BotRun, TheBotWinsTheFirstStageOfTheGame) {
    const auto run = RunGame("stage", {"--bot", "--stages", "1", "--max-seconds", "600", "--seed", "1"});
    ASSERT_EQ(run.Stages().size(), 1u) << run.Stages().dump();
    const auto& stage = run.Stages()[0];
    EXPECT_EQ(stage["mode"], "Adventure");
    EXPECT_EQ(stage["stage"], 0);
    EXPECT_EQ(stage["result"], "GameSuccess");
    EXPECT_GT(stage["kills"].get<int>(), 0);
    EXPECT_LT(stage["sim_seconds"].get<double>(), 240.0) << "a fight of a few minutes at most";
    for (const char* event : {"AC_choice", "AC_StageEnter", "AC_stagepass"}) EXPECT_TRUE(run.Sent(event)) << event;
    EXPECT_EQ(run.report["settings"]["Setting.GameStageIndex"], 1) << "the next stage is stored";
}

// A car that never moves is worn down by the first stage: the failure window's give-up ends the
// stage as lost, its video continues it with the stage kept.
TEST(BotRun, AnIdleCarLosesTheFirstStageAndTheFailureWindowAnswersBothWays) {
    struct Case {
        std::vector<std::string> options;
        const char* result;
        const char* event;
    };
    const Case cases[] = {
        {{"--on-fail", "giveup"}, "GameFail", "AC_playerdead"},
        {{"--on-fail", "video", "--ads", "complete"}, "GameReturn", "AC_GetVideoReward"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> options = {"--bot=idle", "--stages", "1", "--max-seconds", "600"};
        options.insert(options.end(), c.options.begin(), c.options.end());
        const auto run = RunGame("idle", options);
        ASSERT_EQ(run.Stages().size(), 1u) << c.result << " " << run.Stages().dump();
        EXPECT_EQ(run.Stages()[0]["result"], c.result);
        EXPECT_TRUE(run.Sent(c.event)) << c.event;
        EXPECT_EQ(run.report["settings"].value("Setting.GameStageIndex", 0), 0) << "still the first stage";
    }
}

// The whole first chapter: four fights, four rest stops and the boss, won in one run from a
// fresh start, ending with the next map and chapter stored.
TEST(BotRun, TheBotWinsTheWholeFirstChapter) {
    const auto run = RunGame("chapter", {"--bot", "--stages", "9", "--max-seconds", "3000"});
    ASSERT_EQ(run.Stages().size(), 9u) << run.Stages().dump();
    for (std::size_t i = 0; i < 9; ++i) {
        EXPECT_EQ(run.Stages()[i]["stage"], static_cast<int>(i));
        EXPECT_EQ(run.Stages()[i]["result"], "GameSuccess") << run.Stages()[i].dump();
    }
    for (const char* event : {"AC_StageEnter", "AC_stagepass", "AC_choice", "AC_killboss"})
        EXPECT_TRUE(run.Sent(event)) << event;
    const auto& settings = run.report["settings"];
    EXPECT_EQ(settings["Setting.GameMapIndex"], 1);
    EXPECT_EQ(settings["Setting.GameChapterIndex"], 1);
    EXPECT_EQ(settings.value("Setting.GameStageIndex", 0), 0);
}

}  // namespace
