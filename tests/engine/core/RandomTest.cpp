/*
 * Checks a seeded random generator in three ways: exact values for fixed seeds, range ends reached
 * through chosen seeds, and counts over many draws. No seed comes from the clock, so a tolerance
 * that holds once holds on each run. Draw gathers raw outputs so that whole sequences can be
 * compared. The last test installs a local generator behind the static facade and steps a second
 * one with the same seed beside it, so both must get the same calls in the same order.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

#include "engine/core/Random.h"

namespace {

using eng::Random;
using eng::RandomSource;

std::vector<std::uint32_t> Draw(RandomSource& r, int n) {
    std::vector<std::uint32_t> out;
    for (int i = 0; i < n; ++i) out.push_back(r.NextU32());
    return out;
}

// Pinned outputs: a change here means every seeded run (replays, tests) changes too.
TEST(RandomSource, MatchesTheDocumentedAlgorithm) {
    RandomSource r(42);
    EXPECT_EQ(Draw(r, 4), (std::vector<std::uint32_t>{0x0c2ec5aeu, 0x6d113d84u, 0xefb7993eu, 0xbb7e773au}));
    RandomSource zero;
    EXPECT_EQ(Draw(zero, 2), (std::vector<std::uint32_t>{0xcb75f2b4u, 0x49564572u}));
}

TEST(RandomSource, SameSeedSameSequenceAndReseedRestarts) {
    RandomSource a(1234), b(1234), c(1235);
    const auto first = Draw(a, 64);
    EXPECT_EQ(first, Draw(b, 64));
    EXPECT_NE(first, Draw(c, 64));
    a.Seed(1234);
    EXPECT_EQ(first, Draw(a, 64));
}

// Seeds found offline whose first draw has its top 24 bits all zero / all one.
constexpr std::uint64_t kSeedFirstDrawLowest = 9078256;
constexpr std::uint64_t kSeedFirstDrawHighest = 10234613;

TEST(RandomSource, Value01AndFloatRangeReachBothEnds) {
    EXPECT_EQ(RandomSource(kSeedFirstDrawLowest).Value01(), 0.f);
    // The top end is inclusive: the highest draw gives exactly 1, so a caller scaling this value
    // to an array index must allow for it.
    EXPECT_EQ(RandomSource(kSeedFirstDrawHighest).Value01(), 1.f);
    EXPECT_EQ(RandomSource(kSeedFirstDrawLowest).Range(2.f, 5.f), 2.f);
    EXPECT_EQ(RandomSource(kSeedFirstDrawHighest).Range(2.f, 5.f), 5.f);
    // In float, 0.1 + (0.7 - 0.1) need not round to exactly 0.7, so the upper end is also checked
    // with bounds that have no exact binary form.
    EXPECT_EQ(RandomSource(kSeedFirstDrawHighest).Range(0.1f, 0.7f), 0.7f);

    RandomSource r(7);
    for (int i = 0; i < 20000; ++i) {
        const float v = r.Value01();
        ASSERT_GE(v, 0.f);
        ASSERT_LE(v, 1.f);
        const float f = r.Range(-3.f, 0.5f);
        ASSERT_GE(f, -3.f);
        ASSERT_LE(f, 0.5f);
        const float rev = r.Range(4.f, 1.f);
        ASSERT_GE(rev, 1.f);
        ASSERT_LE(rev, 4.f);
    }
}

TEST(RandomSource, IntRangeIsHalfOpenAndRoughlyUniform) {
    RandomSource r(99);
    int counts[3] = {};
    for (int i = 0; i < 30000; ++i) {
        const int v = r.Range(-1, 2);
        ASSERT_GE(v, -1);
        ASSERT_LT(v, 2);
        ++counts[v + 1];
    }
    // 30000 draws over three values average 10000 each with a standard deviation near 82, so 500
    // leaves wide room.
    for (int c : counts) EXPECT_NEAR(c, 10000, 500);

    EXPECT_EQ(r.Range(5, 5), 5);
    // An empty or reversed integer range returns its first argument, while the float overload
    // takes its bounds in either order.
    EXPECT_EQ(r.Range(5, 2), 5);
    EXPECT_EQ(r.Range(7, 8), 7);
    for (int i = 0; i < 1000; ++i) {
        // The width is 2^32 - 1, so subtracting these bounds as int would overflow.
        ASSERT_LT(r.Range(INT_MIN, INT_MAX), INT_MAX);
        const int big = r.Range(INT_MAX - 2, INT_MAX);
        ASSERT_TRUE(big == INT_MAX - 2 || big == INT_MAX - 1);
    }
}

// Uniform in area / volume: the inner half radius holds 1/4 of the disc and 1/8 of the ball.
TEST(RandomSource, PointsAreUniformInsideTheUnitDiscAndBall) {
    RandomSource r(5);
    const int n = 40000;
    int innerDisc = 0, innerBall = 0;
    for (int i = 0; i < n; ++i) {
        const float d = r.PointInCircle().Magnitude();
        const float b = r.PointInSphere().Magnitude();
        ASSERT_LE(d, 1.f);
        ASSERT_LE(b, 1.f);
        innerDisc += d < 0.5f;
        innerBall += b < 0.5f;
        ASSERT_NEAR(r.OnUnitSphere().Magnitude(), 1.f, 1e-5f);
    }
    EXPECT_NEAR(innerDisc / double(n), 0.25, 0.01);
    EXPECT_NEAR(innerBall / double(n), 0.125, 0.01);
}

TEST(Random, FacadeUsesTheInstalledSourceAndFallsBackToTheDefault) {
    RandomSource mine(31), expected(31);
    RandomSource* const before = Random::SetSource(&mine);
    EXPECT_EQ(&Random::Source(), &mine);
    EXPECT_EQ(Random::Value01(), expected.Value01());
    EXPECT_EQ(Random::Range(0, 100), expected.Range(0, 100));
    EXPECT_EQ(Random::Range(0.f, 2.f), expected.Range(0.f, 2.f));

    Random::Seed(8);  // reseeds the installed source, not the default
    RandomSource eight(8);
    EXPECT_EQ(mine.NextU32(), eight.NextU32());

    EXPECT_EQ(Random::SetSource(nullptr), &mine);
    EXPECT_NE(&Random::Source(), &mine);
    Random::Seed(3);
    RandomSource three(3);
    EXPECT_EQ(Random::PointInSphere(), three.PointInSphere());
    EXPECT_EQ(Random::PointInCircle(), three.PointInCircle());
    // The installed source outlives this test, so the one found at the start goes back.
    Random::SetSource(before);
}

}  // namespace
