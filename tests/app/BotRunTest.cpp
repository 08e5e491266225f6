// The bot on the combat range: it takes the stick from the scripted route at once and, seeing
// only its car, the turrets and the coins, drives round the walls to every turret, kills them
// all and picks up what they and the yard hold.

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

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
