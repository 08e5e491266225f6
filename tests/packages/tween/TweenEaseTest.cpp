/*
 * Checks the easing function at the ends of its curves and at chosen points between, against
 * values worked out from the formulas.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "packages/tween/Ease.h"

using pkg::Ease;

TEST(TweenEase, EveryCurveStartsAtZeroEndsAtOneAndClampsTime) {
    // Relies on InOutBack being the last value of an enum numbered from 0 without gaps; a curve
    // added after it would not be reached.
    for (int i = 0; i <= static_cast<int>(Ease::InOutBack); ++i) {
        const auto ease = static_cast<Ease>(i);
        SCOPED_TRACE(i);
        EXPECT_EQ(pkg::EvaluateEase(ease, 0.f), 0.f);
        EXPECT_EQ(pkg::EvaluateEase(ease, 1.f), 1.f);
        EXPECT_EQ(pkg::EvaluateEase(ease, -0.5f), 0.f);
        EXPECT_EQ(pkg::EvaluateEase(ease, 2.f), 1.f);
        // NaN fails every ordered comparison, so a plain clamp could let it through; it has to
        // count as the start.
        EXPECT_EQ(pkg::EvaluateEase(ease, NAN), 0.f);
    }
}

TEST(TweenEase, SpotValuesMatchTheStandardFormulas) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // For example, OutQuad at 0.25 is 1 − 0.75² = 0.4375, InOutCubic at 0.25 is 4 · 0.25³ =
    // 0.0625, and InExpo at 0.5 is 2^(10 · 0.5 − 10) = 2^−5 = 0.03125.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::OutQuad, 0.25f, 0.4375f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InOutCubic, 0.75f, 0.9375f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InSine, 0.5f, 1.f - std::cos(3.14159265f / 4.f)},
        {Ease::OutSine, 0.5f, std::sin(3.14159265f / 4.f)},
        {Ease::InOutSine, 0.25f, (1.f - std::cos(3.14159265f / 4.f)) / 2.f},
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InOutCirc, 0.5f, 0.5f},
        {Ease::OutCirc, 0.5f, std::sqrt(0.75f)},
        // Back dips below zero before it rises: c3·t³ − c1·t² at t = 0.5.
        {Ease::InBack, 0.5f, 2.70158f * 0.125f - 1.70158f * 0.25f},
        {Ease::OutBack, 0.5f, 1.f - 2.70158f * 0.125f + 1.70158f * 0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_NEAR(pkg::EvaluateEase(c.ease, c.t), c.expected, 1e-5f) << "t=" << c.t;
    }
}
