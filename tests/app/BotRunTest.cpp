// The bot, on the combat range and in the real game (a stage, an idle car's loss, the chapter). On the range it takes the stick from the
// scripted route at once and, seeing
// only its car, the turrets and the coins, drives round the walls to every turret, kills them
// all and picks up what they and the yard hold.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "app/CommandLine.h"
#include "app/GameRun.h"

namespace {

TEST(BotRun, TheBotClearsTheCombatRangeAndCollectsItsCoins) {
    const std::string scene = std::string(KORVANE_FIXTURES_DIR) + "/combat-range.scene.json";
    const std::string dataDir = testing::TempDir() + "/korvane-bot-range";
    const std::vector<std::string> args = {"korvane", "--headless", "--bot",      "--scene",    scene,
                                           "--max-seconds", "60", "--seed", "5", "--data-dir", dataDir};
    std::vector<const char*> argv;
    for (const auto& a : args) argv.push_back(a.c_str());
    korvane_app::CommandLine cli;
    const auto outcome = cli.Parse(static_cast<int>(argv.size()), argv.data());
    ASSERT_FALSE(outcome.exitCode) << outcome.output;
    testing::internal::CaptureStdout();
    EXPECT_EQ(korvane_app::GameRun::Run(cli, KORVANE_SOURCE_CONTENT_DIR), 0);
    const std::string out = testing::internal::GetCapturedStdout();
    std::smatch m;
    ASSERT_TRUE(std::regex_search(out, m, std::regex(R"(kills=(\d+) money=(\d+))"))) << out;
    EXPECT_EQ(std::stoi(m[1]), 6) << out;
    // The yard's coins and each turret's drop, and whatever the wrecks let fall at random.
    EXPECT_GE(std::stoi(m[2]), 3 * 10 + 6 * 20) << out;
}

}  // namespace

namespace {

// The bot on the real game from a fresh data dir: it starts the first stage through the launch,
// reward and pre-start windows, wins the fight and the report and the store show it.
// Runs the game headless with `extra` options on a fresh data dir and returns its report.
nlohmann::json RunGame(const std::string& name, const std::vector<std::string>& extra) {
    const std::string dataDir = testing::TempDir() + "/korvane-bot-" + name + "-" + std::to_string(::getpid());
    std::filesystem::remove_all(dataDir);
    const std::string report = dataDir + "/report.json";
    std::vector<std::string> args = {"korvane", "--headless", "--data-dir", dataDir, "--report", report};
    args.insert(args.end(), extra.begin(), extra.end());
    std::vector<const char*> argv;
    for (const auto& a : args) argv.push_back(a.c_str());
    korvane_app::CommandLine cli;
    EXPECT_FALSE(cli.Parse(static_cast<int>(argv.size()), argv.data()).exitCode);
    testing::internal::CaptureStdout();
    EXPECT_EQ(korvane_app::GameRun::Run(cli, KORVANE_SOURCE_CONTENT_DIR), 0);
    testing::internal::GetCapturedStdout();
    std::ifstream in(report);
    nlohmann::json r = nlohmann::json::parse(in, nullptr, false);
    std::filesystem::remove_all(dataDir);
    return r.is_discarded() ? nlohmann::json::object() : r;
}

bool Sent(const nlohmann::json& r, const char* event) {
    const auto& events = r["analytics"];
    return std::find(events.begin(), events.end(), event) != events.end();
}

TEST(BotRun, TheBotWinsTheFirstStageOfTheGame) {
    const nlohmann::json r = RunGame("stage", {"--bot", "--stages", "1", "--max-seconds", "600", "--seed", "1"});
    ASSERT_TRUE(r.contains("stages"));
    ASSERT_EQ(r["stages"].size(), 1u) << r["stages"].dump();
    const nlohmann::json& stage = r["stages"][0];
    EXPECT_EQ(stage["mode"], "Adventure");
    EXPECT_EQ(stage["stage"], 0);
    EXPECT_EQ(stage["result"], "GameSuccess");
    EXPECT_GT(stage["kills"].get<int>(), 0);
    EXPECT_LT(stage["sim_seconds"].get<double>(), 240.0) << "a fight of a few minutes at most";
    for (const char* event : {"AC_choice", "AC_StageEnter", "AC_stagepass"}) EXPECT_TRUE(Sent(r, event)) << event;
    EXPECT_EQ(r["settings"]["Setting.GameStageIndex"], 1) << "the next stage is stored";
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
        const nlohmann::json r = RunGame("idle", options);
        ASSERT_TRUE(r.contains("stages"));
        ASSERT_EQ(r["stages"].size(), 1u) << c.result << " " << r["stages"].dump();
        EXPECT_EQ(r["stages"][0]["result"], c.result);
        EXPECT_TRUE(Sent(r, c.event)) << c.event;
        EXPECT_EQ(r["settings"].value("Setting.GameStageIndex", 0), 0) << "still the first stage";
    }
}

// The whole first chapter: four fights, four rest stops and the boss, won in one run from a
// fresh start, ending with the next map and chapter stored.
TEST(BotRun, TheBotWinsTheWholeFirstChapter) {
    const nlohmann::json r = RunGame("chapter", {"--bot", "--stages", "9", "--max-seconds", "3000"});
    ASSERT_TRUE(r.contains("stages"));
    ASSERT_EQ(r["stages"].size(), 9u) << r["stages"].dump();
    for (std::size_t i = 0; i < 9; ++i) {
        EXPECT_EQ(r["stages"][i]["stage"], static_cast<int>(i));
        EXPECT_EQ(r["stages"][i]["result"], "GameSuccess") << r["stages"][i].dump();
    }
    for (const char* event : {"AC_StageEnter", "AC_stagepass", "AC_choice", "AC_killboss"})
        EXPECT_TRUE(Sent(r, event)) << event;
    EXPECT_EQ(r["settings"]["Setting.GameMapIndex"], 1);
    EXPECT_EQ(r["settings"]["Setting.GameChapterIndex"], 1);
    EXPECT_EQ(r["settings"].value("Setting.GameStageIndex", 0), 0);
}

}  // namespace
