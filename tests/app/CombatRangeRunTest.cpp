// The combat range fixture run headless as `korvane --scene` runs it: the scripted route drives
// the player's car past both turret groups, every turret dies, the coins it drops and the ones
// lying in the yard are paid, and a second run with the same seed ends on the same digest.

#include <gtest/gtest.h>

#include "tests/support/GameRunner.h"

namespace {

using testsupport::GameRunner;

TEST(CombatRangeRun, TheRouteDestroysEveryTurretAndCollectsTheCoinsTheSameWayTwice) {
    const auto run = [] { return GameRunner::RunFixture("combat-range", {"--max-seconds", "60", "--seed", "3"}); };
    const auto first = run();
    ASSERT_EQ(first.status, 0) << first.out;
    ASSERT_FALSE(first.Summary("digest").empty()) << first.out;
    EXPECT_EQ(first.Count("kills"), 6);
    // Three yard coins of 10 and one drop of 20 from each turret, and whatever random rewards
    // the settled wrecks drop on the route.
    EXPECT_GE(first.Count("money"), 3 * 10 + 6 * 20);
    const auto second = run();
    EXPECT_EQ(second.Summary("digest"), first.Summary("digest"));
    EXPECT_EQ(second.Count("kills"), first.Count("kills"));
    EXPECT_EQ(second.Count("money"), first.Count("money"));
}

}  // namespace
