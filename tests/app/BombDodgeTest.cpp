// The bot's way out of air-strike blasts: away from a bomb it stands by, between two it stands
// between, round what it cannot drive through, on along its heading when it cannot tell, and
// nothing when clear.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "app/BombDodge.h"

namespace {

using korvane_app::BombDodge;
using eng::Vector3;

struct DodgeCase {
    const char* name;
    Vector3 car;
    std::vector<BombDodge::Bomb> bombs;
    std::optional<Vector3> way;  // expected direction, or none
};

class Dodge : public ::testing::TestWithParam<DodgeCase> {};

TEST_P(Dodge, LeavesEveryBlastItStandsIn) {
    const DodgeCase& c = GetParam();
    const std::optional<Vector3> way = BombDodge::Escape(c.car, {0.f, 0.f, 1.f}, c.bombs);
    ASSERT_EQ(way.has_value(), c.way.has_value());
    if (!way) return;
    EXPECT_NEAR(std::hypot(way->x, way->z), 1.f, 1e-4f);
    EXPECT_FLOAT_EQ(way->y, 0.f);
    EXPECT_NEAR(way->x, c.way->x, 1e-3f);
    EXPECT_NEAR(way->z, c.way->z, 1e-3f);
}

const float kDiag = std::sqrt(0.5f);

INSTANTIATE_TEST_SUITE_P(
    BombDodge, Dodge,
    ::testing::Values(
        DodgeCase{"ClearOfAllBlasts", {0, 0, 0}, {{{6, 0, 0}, 3.f}, {{0, 0, -5.6f}, 3.f}}, std::nullopt},
        DodgeCase{"AwayFromOne", {0, 0, 0}, {{{2, 0, 0}, 3.f}}, Vector3{-1, 0, 0}},
        DodgeCase{"MarginCounts", {0, 0, 0}, {{{0, 0, 5.f}, 3.f}}, Vector3{0, 0, -1}},
        DodgeCase{"HeightIgnored", {0, 1, 0}, {{{0, 0, -2}, 3.f}}, Vector3{0, 0, 1}},
        DodgeCase{"TwoAtRightAngles", {0, 0, 0}, {{{2, 0, 0}, 3.f}, {{0, 0, 2}, 3.f}}, Vector3{-kDiag, 0, -kDiag}},
        DodgeCase{"OnTopGoesOn", {1, 0, 1}, {{{1, 0, 1}, 3.f}}, Vector3{0, 0, 1}},
        DodgeCase{"BetweenTwoGoesBetween", {0, 0, 0}, {{{2, 0, 0}, 3.f}, {{-2, 0, 0}, 3.f}}, Vector3{0, 0, 1}}),
    [](const ::testing::TestParamInfo<DodgeCase>& param) { return param.param.name; });

TEST(BombDodgeChoice, TheNearerBlastWeighsMore) {
    // Nearer the bomb on the right than the one behind: the way out leans left more than forward.
    const auto way = BombDodge::Escape({0, 0, 0}, {0, 0, 1}, {{{1, 0, 0}, 3.f}, {{0, 0, -4}, 3.f}});
    ASSERT_TRUE(way.has_value());
    EXPECT_LT(way->x, 0.f);
    EXPECT_GT(way->z, 0.f);
    EXPECT_GT(-way->x, way->z);
}

TEST(BombDodgeChoice, HeadingsItCannotDriveAreLeftOutUnlessAllAre) {
    const std::vector<BombDodge::Bomb> bomb = {{{2, 0, 0}, 3.f}};
    // A wall on the left: the best open way runs along it, the way the car faces.
    const auto along = BombDodge::Escape({0, 0, 0}, {0, 0, 1}, bomb,
                                         [](Vector3, Vector3 to) { return to.x > -1e-3f; });
    ASSERT_TRUE(along.has_value());
    EXPECT_NEAR(along->x, 0.f, 1e-3f);
    EXPECT_NEAR(along->z, 1.f, 1e-3f);
    // Walled in all round: it still drives away from the bomb.
    const auto out = BombDodge::Escape({0, 0, 0}, {0, 0, 1}, bomb, [](Vector3, Vector3) { return false; });
    ASSERT_TRUE(out.has_value());
    EXPECT_NEAR(out->x, -1.f, 1e-3f);
}

}  // namespace
