// The patrol yard fixture run headless as `korvane --scene` runs it: the cars walk their routes
// and one gives chase, the shouter's squad hears it, the hostage walks out, pays and escapes,
// the scripted route kills every enemy, and a second run with the same seed ends on the same
// digest.

#include <gtest/gtest.h>

#include <string>

#include "tests/support/GameRunner.h"

namespace {

using testsupport::GameRunner;

GameRunner::Result RunYard() {
    auto run = GameRunner::RunFixture("patrol-yard", {"--max-seconds", "90", "--seed", "3"});
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_FALSE(run.Summary("digest").empty()) << run.out;
    return run;
}

TEST(PatrolYardRun, EnemiesPatrolChaseShoutAndDieTheHostageEscapesAndPaysTheSameWayTwice) {
    const auto first = RunYard();
    // Three cars, three soldiers and a vulture, all killed on the route.
    EXPECT_EQ(first.Count("enemies"), 7);
    EXPECT_EQ(first.Count("kills"), first.Count("enemies"));
    EXPECT_GE(first.Count("route_points"), 3) << "the cars move on along their routes";
    EXPECT_GE(first.Count("chases"), 1);
    // The shouter's comrades within its shout hear it.
    EXPECT_GE(first.Count("shouts_heard"), 1);
    EXPECT_EQ(first.Summary("hostage"), "out,escaped,paid");
    // The hostage cheers (and drops its pay) before it escapes; the pay is taken later.
    const std::string events = first.Summary("events");
    const auto cheer = events.find("cheer@");
    const auto escape = events.find("escape@");
    ASSERT_NE(cheer, std::string::npos) << events;
    ASSERT_NE(escape, std::string::npos) << events;
    EXPECT_LT(cheer, escape);
    EXPECT_NE(events.find("kill-vulture@"), std::string::npos) << events;

    const auto second = RunYard();
    EXPECT_EQ(second.Summary("digest"), first.Summary("digest"));
    EXPECT_EQ(second.Summary("events"), events);
    EXPECT_EQ(second.Count("kills"), first.Count("kills"));
}

}  // namespace
