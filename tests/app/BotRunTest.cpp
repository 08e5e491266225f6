// The bot, on the combat range and in the real game. On the range it takes the stick from the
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
TEST(BotRun, TheBotWinsTheFirstStageOfTheGame) {
    const std::string dataDir = testing::TempDir() + "/korvane-bot-game-" + std::to_string(::getpid());
    std::filesystem::remove_all(dataDir);
    const std::string report = dataDir + "/report.json";
    const std::vector<std::string> args = {"korvane", "--headless", "--bot", "--stages", "1", "--max-seconds", "600",
                                           "--seed", "1", "--data-dir", dataDir, "--report", report};
    std::vector<const char*> argv;
    for (const auto& a : args) argv.push_back(a.c_str());
    korvane_app::CommandLine cli;
    ASSERT_FALSE(cli.Parse(static_cast<int>(argv.size()), argv.data()).exitCode);
    testing::internal::CaptureStdout();
    EXPECT_EQ(korvane_app::GameRun::Run(cli, KORVANE_SOURCE_CONTENT_DIR), 0);
    testing::internal::GetCapturedStdout();
    std::ifstream in(report);
    const nlohmann::json r = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(r.is_object());
    ASSERT_EQ(r["stages"].size(), 1u) << r["stages"].dump();
    const nlohmann::json& stage = r["stages"][0];
    EXPECT_EQ(stage["mode"], "Adventure");
    EXPECT_EQ(stage["stage"], 0);
    EXPECT_EQ(stage["result"], "GameSuccess");
    EXPECT_GT(stage["kills"].get<int>(), 0);
    EXPECT_LT(stage["sim_seconds"].get<double>(), 240.0) << "a fight of a few minutes at most";
    const auto& events = r["analytics"];
    for (const char* event : {"AC_choice", "AC_StageEnter", "AC_stagepass"})
        EXPECT_NE(std::find(events.begin(), events.end(), event), events.end()) << event;
    EXPECT_EQ(r["settings"]["Setting.GameStageIndex"], 1) << "the next stage is stored";
    std::filesystem::remove_all(dataDir);
}

}  // namespace
