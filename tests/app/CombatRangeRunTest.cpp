// The combat range fixture run headless as `korvane --scene` runs it: the scripted route drives
// the player's car past both turret groups, every turret dies, the coins it drops and the ones
// lying in the yard are paid, and a second run with the same seed ends on the same digest.

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameRun.h"

namespace {

struct Summary {
    std::string digest;
    int kills = -1;
    int money = -1;
};

Summary RunRange() {
    const std::string scene = std::string(KORVANE_FIXTURES_DIR) + "/combat-range.scene.json";
    const std::string dataDir = testing::TempDir() + "/korvane-combat-range";
    const std::vector<std::string> args = {"korvane", "--headless", "--scene", scene, "--max-seconds", "60",
                                           "--seed", "3", "--data-dir", dataDir};
    std::vector<const char*> argv;
    for (const auto& a : args) argv.push_back(a.c_str());
    korvane_app::CommandLine cli;
    const auto outcome = cli.Parse(static_cast<int>(argv.size()), argv.data());
    EXPECT_FALSE(outcome.exitCode) << outcome.output;
    testing::internal::CaptureStdout();
    EXPECT_EQ(korvane_app::GameRun::Run(cli, KORVANE_SOURCE_CONTENT_DIR), 0);
    const std::string out = testing::internal::GetCapturedStdout();
    std::smatch m;
    Summary summary;
    if (std::regex_search(out, m, std::regex(R"(digest=([0-9a-f]+) kills=(\d+) money=(\d+))"))) {
        summary.digest = m[1];
        summary.kills = std::stoi(m[2]);
        summary.money = std::stoi(m[3]);
    }
    EXPECT_FALSE(summary.digest.empty()) << out;
    return summary;
}

TEST(CombatRangeRun, TheRouteDestroysEveryTurretAndCollectsTheCoinsTheSameWayTwice) {
    const Summary first = RunRange();
    EXPECT_EQ(first.kills, 6);
    // Three yard coins of 10 and one drop of 20 from each turret, and whatever random rewards
    // the settled wrecks drop on the route.
    EXPECT_GE(first.money, 3 * 10 + 6 * 20);
    const Summary second = RunRange();
    EXPECT_EQ(second.digest, first.digest);
    EXPECT_EQ(second.kills, first.kills);
    EXPECT_EQ(second.money, first.money);
}

}  // namespace
