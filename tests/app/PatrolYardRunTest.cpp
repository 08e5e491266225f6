// The patrol yard fixture run headless as `korvane --scene` runs it: the cars walk their routes
// and one gives chase, the shouter's squad hears it, the hostage walks out, pays and escapes,
// the scripted route kills every enemy, and a second run with the same seed ends on the same
// digest.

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
    int enemies = -1;
    int routePoints = -1;
    int chases = -1;
    int shoutsHeard = -1;
    std::string hostage;
    std::string events;
};

Summary RunYard() {
    const std::string scene = std::string(KORVANE_FIXTURES_DIR) + "/patrol-yard.scene.json";
    const std::string dataDir = testing::TempDir() + "/korvane-patrol-yard";
    const std::vector<std::string> args = {"korvane", "--headless", "--scene", scene, "--max-seconds", "90",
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
    Summary s;
    if (std::regex_search(out, m,
                          std::regex(R"(digest=([0-9a-f]+) kills=(\d+) money=\d+ enemies=(\d+) route_points=(\d+) )"
                                     R"(chases=(\d+) shouts_heard=(\d+) hostage=(\S+) events=(\S*))"))) {
        s.digest = m[1];
        s.kills = std::stoi(m[2]);
        s.enemies = std::stoi(m[3]);
        s.routePoints = std::stoi(m[4]);
        s.chases = std::stoi(m[5]);
        s.shoutsHeard = std::stoi(m[6]);
        s.hostage = m[7];
        s.events = m[8];
    }
    EXPECT_FALSE(s.digest.empty()) << out;
    return s;
}

TEST(PatrolYardRun, EnemiesPatrolChaseShoutAndDieTheHostageEscapesAndPaysTheSameWayTwice) {
    const Summary first = RunYard();
    // Three cars, three soldiers and a vulture, all killed on the route.
    EXPECT_EQ(first.enemies, 7);
    EXPECT_EQ(first.kills, first.enemies);
    EXPECT_GE(first.routePoints, 3) << "the cars move on along their routes";
    EXPECT_GE(first.chases, 1);
    // The shouter's comrades within its shout hear it.
    EXPECT_GE(first.shoutsHeard, 1);
    EXPECT_EQ(first.hostage, "out,escaped,paid");
    // The hostage cheers (and drops its pay) before it escapes; the pay is taken later.
    const auto cheer = first.events.find("cheer@");
    const auto escape = first.events.find("escape@");
    ASSERT_NE(cheer, std::string::npos) << first.events;
    ASSERT_NE(escape, std::string::npos) << first.events;
    EXPECT_LT(cheer, escape);
    EXPECT_NE(first.events.find("kill-vulture@"), std::string::npos) << first.events;

    const Summary second = RunYard();
    EXPECT_EQ(second.digest, first.digest);
    EXPECT_EQ(second.events, first.events);
    EXPECT_EQ(second.kills, first.kills);
}

}  // namespace
