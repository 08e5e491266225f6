/*
 * Compares Curve with values worked out by hand: Hermite segments, curves with no key or one key,
 * the factory shapes and key order. A Keyframe is written as time, value, in tangent, out tangent.
 * Outside its keys a curve holds the value of the nearest end key.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Curve.h"

namespace {

using eng::Curve;
using eng::Keyframe;

struct Sample {
    float t, expected;
};

// Hand-computed Hermite values. The first key's inTangent and the last key's outTangent are
// outside every segment and must not matter.
TEST(Curve, HermiteUsesNeighbourTangentsScaledBySegmentLength) {
    Curve c;
    c.keys = {{0.f, 0.f, 100.f, 1.f}, {2.f, 4.f, -2.f, 5.f}, {3.f, 1.f, 0.f, -100.f}};
    const Sample samples[] = {
        {-1.f, 0.f}, {0.f, 0.f},
        // s = 0.25, d = 2: h10·2·1 + h01·4 + h11·2·(-2) = 0.28125 + 0.625 + 0.1875
        {0.5f, 1.09375f}, {2.f, 4.f},
        // s = 0.5, d = 1: 0.5·4 + 0.125·5 + 0.5·1
        {2.5f, 3.125f}, {3.f, 1.f}, {10.f, 1.f},
    };
    for (const Sample& s : samples) EXPECT_NEAR(c.Evaluate(s.t), s.expected, 1e-5f) << "t = " << s.t;
}

TEST(Curve, DegenerateKeySets) {
    // A curve with no keys evaluates to 0.
    EXPECT_EQ(Curve{}.Evaluate(0.3f), 0.f);
    Curve one;
    one.AddKey(1.f, 7.f);
    for (float t : {-5.f, 1.f, 9.f}) EXPECT_EQ(one.Evaluate(t), 7.f);
    const Curve constant = Curve::Constant(5.f);
    for (float t : {-1.f, 0.f, 0.5f, 100.f}) EXPECT_EQ(constant.Evaluate(t), 5.f);
}

TEST(Curve, FactoryShapes) {
    const Curve line = Curve::Linear(1.f, 10.f, 3.f, 20.f);
    const Sample lineSamples[] = {{0.f, 10.f}, {1.5f, 12.5f}, {2.f, 15.f}, {2.9f, 19.5f}, {4.f, 20.f}};
    for (const Sample& s : lineSamples) EXPECT_NEAR(line.Evaluate(s.t), s.expected, 1e-4f) << "t = " << s.t;

    const Curve ease = Curve::EaseInOut(0.f, 0.f, 1.f, 10.f);
    EXPECT_NEAR(ease.Evaluate(0.5f), 5.f, 1e-5f);
    EXPECT_NEAR(ease.Evaluate(0.25f), 1.5625f, 1e-5f);  // 10·(3s² - 2s³): slow start
    float previous = 0.f;
    // The ease must never fall back between samples, which the two spot checks above can't show.
    for (int i = 1; i <= 20; ++i) {
        const float v = ease.Evaluate(i / 20.f);
        EXPECT_GE(v, previous);
        previous = v;
    }
}

TEST(Curve, AddKeyKeepsTimeOrderAndInfiniteTangentSteps) {
    Curve c;
    c.AddKey(2.f, 20.f);
    c.AddKey(0.f, 0.f);
    // AddKey returns the index where the key landed: time 1 goes between 0 and 2, so 1.
    EXPECT_EQ(c.AddKey(1.f, 10.f), 1);
    ASSERT_EQ(c.keys.size(), 3u);
    EXPECT_EQ(c.keys[0].time, 0.f);
    EXPECT_EQ(c.keys[2].time, 2.f);
    EXPECT_NEAR(c.Evaluate(1.f), 10.f, 1e-6f);

    // Writing `keys` directly skips AddKey's ordering, so SortKeys has to follow.
    c.keys = {{3.f, 1.f}, {1.f, 0.f}};
    c.SortKeys();
    EXPECT_EQ(c.keys.front().time, 1.f);

    Curve step;
    // An infinite out tangent holds the left value up to the next key. Fed into the Hermite sum,
    // it would give infinity or NaN.
    step.keys = {{0.f, 2.f, 0.f, std::numeric_limits<float>::infinity()}, {1.f, 8.f}};
    EXPECT_EQ(step.Evaluate(0.99f), 2.f);
    EXPECT_EQ(step.Evaluate(1.f), 8.f);
}

}  // namespace
