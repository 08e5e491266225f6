/*
 * Pins down the numeric conventions of the math types: rounding, angle wrapping, rotation order,
 * clip space, colour text and rectangle edges. Vectors that carry rounding error go through Near,
 * which compares component by component. Rotations go through SameRotation, which compares by
 * angle, because a quaternion and its negation turn things the same way. Exact comparison is kept
 * for results that must come out without error, such as clamped ends and zero fallbacks. Angles
 * passed to the rotation functions are in degrees.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Mathf.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Random.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace {

namespace math = eng::math;
using eng::Color;
using eng::Matrix4x4;
using eng::Quaternion;
using eng::Rect;
using eng::Vector2;
using eng::Vector3;

::testing::AssertionResult Near(Vector3 actual, Vector3 expected, float tol = 1e-5f) {
    // A NaN component makes its comparison false, so it ends up in the failure branch instead of
    // passing unnoticed.
    if (std::fabs(actual.x - expected.x) <= tol && std::fabs(actual.y - expected.y) <= tol &&
        std::fabs(actual.z - expected.z) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << " is not within " << tol << " of " << expected;
}

// Same rotation (q or -q) within tolDeg degrees.
::testing::AssertionResult SameRotation(Quaternion actual, Quaternion expected, float tolDeg = 1e-3f) {
    const float angle = Quaternion::Angle(actual, expected);
    // The test is for being within the limit, not for exceeding it, so a NaN angle fails too.
    if (angle <= tolDeg) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << " differs from " << expected << " by " << angle << " deg";
}

// ---- Mathf -------------------------------------------------------------------------------------

TEST(Mathf, RoundingIsHalfToEvenAndIntConversionsFollowTheirNames) {
    struct Case {
        float in;
        int round, floor, ceil, trunc;
    };
    // Negative halves tell the functions apart. For -2.5, rounding gives the even -2, floor -3,
    // ceil -2 and truncation -2; for -3.5, rounding gives -4 while truncation gives -3.
    const Case cases[] = {
        {2.5f, 2, 2, 3, 2},    {3.5f, 4, 3, 4, 3},    {-2.5f, -2, -3, -2, -2}, {-3.5f, -4, -4, -3, -3},
        {0.5f, 0, 0, 1, 0},    {1.5f, 2, 1, 2, 1},    {2.4f, 2, 2, 3, 2},      {-1.7f, -2, -2, -1, -1},
        {-0.5f, 0, -1, 0, 0},  {7.f, 7, 7, 7, 7},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(math::RoundToInt(c.in), c.round) << c.in;
        // Compares with ==, under which -0.0 equals 0, so the sign of a zero result for -0.5 does
        // not matter.
        EXPECT_EQ(math::Round(c.in), static_cast<float>(c.round)) << c.in;
        EXPECT_EQ(math::FloorToInt(c.in), c.floor) << c.in;
        EXPECT_EQ(math::CeilToInt(c.in), c.ceil) << c.in;
        EXPECT_EQ(math::TruncToInt(c.in), c.trunc) << c.in;
    }
}

TEST(Mathf, WrappingAndAngleHelpers) {
    // A negative input wraps up into the range, -1 + 360 = 359, where fmod would keep the sign and
    // give -1.
    EXPECT_FLOAT_EQ(math::Repeat(-1.f, 360.f), 359.f);
    EXPECT_FLOAT_EQ(math::Repeat(725.f, 360.f), 5.f);
    // The value climbs to 2 and comes back: 3 is one past the top, giving 1. A full cycle is 4
    // long, so 5 is the same as 1.
    EXPECT_FLOAT_EQ(math::PingPong(3.f, 2.f), 1.f);
    EXPECT_FLOAT_EQ(math::PingPong(5.f, 2.f), 1.f);
    // 10 - 350 is -340, which is brought to the shorter turn of +20. An exact half turn, as with
    // 540 below, comes out as +180 and not -180.
    EXPECT_FLOAT_EQ(math::DeltaAngle(350.f, 10.f), 20.f);
    EXPECT_FLOAT_EQ(math::DeltaAngle(10.f, 350.f), -20.f);
    EXPECT_FLOAT_EQ(math::DeltaAngle(0.f, 540.f), 180.f);
    // Half of the +20 turn is added to 350. The result is 360 and is not wrapped back to 0.
    EXPECT_FLOAT_EQ(math::LerpAngle(350.f, 10.f, 0.5f), 360.f);
    EXPECT_FLOAT_EQ(math::LerpAngle(0.f, 90.f, 2.f), 90.f);
    // The factor 1.5 is clamped to 1 and yields the end value; the unclamped form continues to 2 +
    // 2 * 1.5 = 5.
    EXPECT_FLOAT_EQ(math::Lerp(2.f, 4.f, 1.5f), 4.f);
    EXPECT_FLOAT_EQ(math::LerpUnclamped(2.f, 4.f, 1.5f), 5.f);
    EXPECT_FLOAT_EQ(math::InverseLerp(2.f, 4.f, 3.f), 0.5f);
    // An empty range has no position to report. The answer is 0 instead of a division by zero.
    EXPECT_EQ(math::InverseLerp(2.f, 2.f, 3.f), 0.f);
    // A step larger than the remaining distance lands on the target and does not pass it.
    EXPECT_EQ(math::MoveTowards(0.f, 1.f, 5.f), 1.f);
    EXPECT_EQ(math::MoveTowards(0.f, -1.f, 0.25f), -0.25f);
    // Zero counts as positive, so callers never get 0 from a zero input.
    EXPECT_EQ(math::Sign(0.f), 1.f);
    EXPECT_EQ(math::Sign(-0.1f), -1.f);
    EXPECT_TRUE(math::Approximately(1.f, 1.f + 1e-7f));
    EXPECT_FALSE(math::Approximately(1.f, 1.001f));
    EXPECT_FLOAT_EQ(math::Log(std::exp(2.f)), 2.f);
    EXPECT_FLOAT_EQ(math::Atan2(1.f, 0.f), math::PI / 2.f);
    // Built-in remainder keeps the dividend's sign.
    EXPECT_EQ(-7 % 3, -1);
    EXPECT_FLOAT_EQ(std::fmod(-7.f, 3.f), -1.f);
}

TEST(Mathf, SmoothDampApproachesWithoutOvershoot) {
    float value = 0.f, velocity = 0.f;
    for (int i = 0; i < 200; ++i) {
        // velocity is passed by reference and carries the motion from one call to the next, so it
        // has to live outside the loop. Each step must neither go back nor pass 10.
        const float next = math::SmoothDamp(value, 10.f, velocity, 0.3f, 0.02f);
        ASSERT_GE(next, value);
        ASSERT_LE(next, 10.f);
        value = next;
    }
    EXPECT_NEAR(value, 10.f, 1e-3f);
    // Both values are reset, since leftover velocity would distort the check of the speed cap,
    // which is the final argument of 1.
    value = 0.f, velocity = 0.f;
    math::SmoothDamp(value, 10.f, velocity, 0.3f, 0.02f, 1.f);
    EXPECT_LE(velocity, 1.f + 1e-5f);
}

// ---- Vectors -----------------------------------------------------------------------------------

TEST(Vector3, AxesCrossAndAngles) {
    EXPECT_EQ(Vector3::Cross(Vector3::Right(), Vector3::Up()), Vector3::Forward());
    EXPECT_EQ(Vector3::Cross(Vector3::Forward(), Vector3::Right()), Vector3::Up());
    // The vectors differ in length on purpose: the angle depends on direction alone.
    EXPECT_FLOAT_EQ(Vector3::Angle({1, 0, 0}, {0, 3, 0}), 90.f);
    EXPECT_FLOAT_EQ(Vector3::Angle({1, 0, 0}, {-2, 0, 0}), 180.f);
    // A zero vector has no direction; the defined result is 0, not NaN.
    EXPECT_EQ(Vector3::Angle({1, 0, 0}, Vector3::Zero()), 0.f);
    // Small angles stay accurate (acos of a dot product rounds this to 0).
    EXPECT_NEAR(Vector3::Angle({1, 0, 0}, {1, 1e-4f, 0}), 0.0057296f, 1e-6f);
    // A positive turn about up takes forward to right.
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::Forward(), Vector3::Right(), Vector3::Up()), 90.f);
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::Forward(), Vector3::Left(), Vector3::Up()), -90.f);
    EXPECT_FLOAT_EQ(Vector2::SignedAngle({1, 0}, {0, 1}), 90.f);
    EXPECT_FLOAT_EQ(Vector2::SignedAngle({1, 0}, {0, -1}), -90.f);
    EXPECT_FLOAT_EQ(Vector2::Angle({1, 1}, {-1, 1}), 90.f);
}

TEST(Vector3, LengthHelpers) {
    // Vectors this short are treated as having no direction and give exactly zero instead of a
    // blown-up unit vector.
    EXPECT_EQ(Vector3(1e-6f, 0, 0).Normalized(), Vector3::Zero());
    EXPECT_TRUE(Near(Vector3{3, 0, 4}.Normalized(), {0.6f, 0, 0.8f}));
    EXPECT_EQ(Vector2(0, 1e-6f).Normalized(), Vector2::Zero());
    EXPECT_FLOAT_EQ(Vector3::Distance({1, 2, 3}, {1, 2, 5}), 2.f);
    // The length of (0, 6, 8) is 10, so clamping to 5 halves each component. The shorter vector on
    // the next line comes back unchanged.
    EXPECT_TRUE(Near(Vector3::ClampMagnitude({0, 6, 8}, 5.f), {0, 3, 4}));
    EXPECT_EQ(Vector3::ClampMagnitude({0, 1, 0}, 5.f), Vector3(0, 1, 0));
    EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {0, 0, 1}, 2.f), Vector3(0, 0, 1));
    EXPECT_TRUE(Near(Vector3::MoveTowards({0, 0, 0}, {0, 0, 10}, 2.f), {0, 0, 2}));
    EXPECT_EQ(Vector3::Lerp({0, 0, 0}, {2, 4, 6}, 2.f), Vector3(2, 4, 6));
    // A factor of -0.5 goes backwards past the start, which the clamped version would not do.
    EXPECT_EQ(Vector3::LerpUnclamped({0, 0, 0}, {2, 4, 6}, -0.5f), Vector3(-1, -2, -3));
    EXPECT_EQ(Vector3::ProjectOnPlane({1, 2, 3}, {0, 5, 0}), Vector3(1, 0, 3));
    // The axis need not have unit length: the dot product 10 over the squared length 25 is 0.4,
    // and 0.4 * 5 = 2. ProjectOnPlane above keeps the rest, (1, 0, 3).
    EXPECT_EQ(Vector3::Project({1, 2, 3}, {0, 5, 0}), Vector3(0, 2, 0));
    EXPECT_EQ(Vector3::Project({1, 2, 3}, Vector3::Zero()), Vector3::Zero());
    EXPECT_EQ(Vector3::Scale({1, 2, 3}, {2, 0, -1}), Vector3(2, 0, -3));
}

// ---- Quaternion --------------------------------------------------------------------------------

TEST(Quaternion, EulerAxesAndCompositionOrder) {
    EXPECT_TRUE(Near(Quaternion::Euler(0, 90, 0) * Vector3::Forward(), Vector3::Right()));
    // Positive pitch tips forward downwards, which is easy to get the wrong way round when
    // changing signs.
    EXPECT_TRUE(Near(Quaternion::Euler(90, 0, 0) * Vector3::Forward(), Vector3::Down()));
    EXPECT_TRUE(Near(Quaternion::Euler(0, 0, 90) * Vector3::Right(), Vector3::Up()));
    // Roll, then pitch, then yaw about fixed axes: pitch keeps right, yaw then turns it to back.
    EXPECT_TRUE(Near(Quaternion::Euler(90, 90, 0) * Vector3::Right(), Vector3::Back()));
    EXPECT_TRUE(Near(Quaternion::Euler(0, 90, 90) * Vector3::Right(), Vector3::Up()));
    const Vector3 e{25, -130, 70};
    // In a product the rightmost factor acts first, so this spells out roll about forward, pitch
    // about right and yaw about up, independently of how Euler is implemented.
    EXPECT_TRUE(SameRotation(Quaternion::Euler(e), Quaternion::AngleAxis(e.y, Vector3::Up()) *
                                                       Quaternion::AngleAxis(e.x, Vector3::Right()) *
                                                       Quaternion::AngleAxis(e.z, Vector3::Forward())));
}

// Angles in degrees: what goes into Euler, and what EulerAngles must return, which may be a
// different triple for the same rotation.
struct EulerCase {
    Vector3 in, readBack;
};
// googletest finds this function by argument lookup and uses it to show the parameter of a failing
// case in readable form.
void PrintTo(const EulerCase& c, std::ostream* os) { *os << c.in << " -> " << c.readBack; }

class QuaternionEuler : public ::testing::TestWithParam<EulerCase> {};

TEST_P(QuaternionEuler, ReadsBackInto0To360AndRoundTrips) {
    const EulerCase& c = GetParam();
    const Quaternion q = Quaternion::Euler(c.in);
    const Vector3 e = q.EulerAngles();
    for (float a : {e.x, e.y, e.z}) {
        EXPECT_GE(a, 0.f);
        EXPECT_LT(a, 360.f);
    }
    // The angles read back may differ from the input, so the rotation they describe is checked
    // first and the expected triple afterwards.
    EXPECT_TRUE(SameRotation(Quaternion::Euler(e), q)) << "read back " << e;
    for (int i = 0; i < 3; ++i) {
        const float got = (&e.x)[i], want = (&c.readBack.x)[i];
        // Taking the difference as a wrapped angle means that 359.9999 against 0 counts as close
        // instead of nearly 360 apart.
        EXPECT_NEAR(math::DeltaAngle(got, want), 0.f, 2e-3f) << "axis " << i << ": read back " << e;
    }
}

// Traced values: pitch 100 becomes 180 - 100 = 80 with yaw and roll at 180. In gimbal lock, (90,
// 30, 20) gives yaw 30 - 20 = 10, and (-90, 30, 20) gives pitch 270 with yaw 30 + 20 = 50.
INSTANTIATE_TEST_SUITE_P(
    Table, QuaternionEuler,
    ::testing::Values(EulerCase{{0, 0, 0}, {0, 0, 0}}, EulerCase{{10, 20, 30}, {10, 20, 30}},
                      EulerCase{{30, 200, 45}, {30, 200, 45}}, EulerCase{{-10, -20, 370}, {350, 340, 10}},
                      EulerCase{{0, 540, 0}, {0, 180, 0}}, EulerCase{{45, -90, 0}, {45, 270, 0}},
                      EulerCase{{55.04f, 1.345f, 0.521f}, {55.04f, 1.345f, 0.521f}},
                      // Pitch past 90 reads back as the equivalent (180 - x, y + 180, z + 180).
                      EulerCase{{100, 0, 0}, {80, 180, 180}}, EulerCase{{-135, 10, 20}, {315, 190, 200}},
                      // Gimbal lock: roll folds into yaw (y - z looking down, y + z looking up).
                      EulerCase{{90, 30, 0}, {90, 30, 0}}, EulerCase{{90, 30, 20}, {90, 10, 0}},
                      EulerCase{{-90, 30, 20}, {270, 50, 0}}, EulerCase{{270, 0, 0}, {270, 0, 0}}));

TEST(Quaternion, EulerRoundTripsOverRandomAnglesAndNearGimbal) {
    eng::RandomSource r(11);
    for (int i = 0; i < 500; ++i) {
        const Vector3 in{r.Range(-720.f, 720.f), r.Range(-720.f, 720.f), r.Range(-720.f, 720.f)};
        const Quaternion q = Quaternion::Euler(in);
        // Only the rotations are compared, since angles up to two turns away cannot come back as
        // they went in.
        ASSERT_TRUE(SameRotation(Quaternion::Euler(q.EulerAngles()), q, 2e-3f)) << in;
    }
    // Close to 90 degrees of pitch, yaw and roll turn about nearly the same axis, so small
    // rounding errors grow. The tolerance is therefore 0.02 degrees here instead of 0.002.
    for (float pitch : {89.9f, 89.99f, 89.999f, 90.001f, -89.99f, -90.01f}) {
        const Quaternion q = Quaternion::Euler(pitch, 123, -40);
        EXPECT_TRUE(SameRotation(Quaternion::Euler(q.EulerAngles()), q, 0.02f)) << pitch;
    }
}

TEST(Quaternion, LookRotation) {
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::Forward()), Quaternion::Identity()));
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation({5, 0, 0}), Quaternion::Euler(0, 90, 0)));
    // Looking down and forward in equal parts is a pitch of +45, in line with positive pitch
    // tipping downwards.
    EXPECT_TRUE(SameRotation(Quaternion::LookAlong({0, -1, 1}), Quaternion::Euler(45, 0, 0)));
    // No direction to look along gives the identity rotation.
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::Zero()), Quaternion::Identity()));

    const Vector3 dir = Vector3{1, 2, -3}.Normalized();
    const Quaternion q = Quaternion::LookRotation(dir);
    EXPECT_TRUE(Near(q * Vector3::Forward(), dir));
    EXPECT_NEAR((q * Vector3::Right()).y, 0.f, 1e-6f);  // right stays level
    EXPECT_GT((q * Vector3::Up()).y, 0.f);

    // The second argument chooses where up should point; forward stays put and only the roll about
    // it changes.
    const Quaternion rolled = Quaternion::LookRotation(Vector3::Forward(), Vector3::Right());
    EXPECT_TRUE(Near(rolled * Vector3::Up(), Vector3::Right()));

    // Forward is parallel to the default up here, so their cross product vanishes and cannot
    // supply a right axis. The result must still be a proper rotation, with the world's right kept
    // as its right axis.
    for (Vector3 f : {Vector3::Up(), Vector3::Down(), Vector3{0, 1e-3f, 0}}) {
        const Quaternion p = Quaternion::LookRotation(f);
        EXPECT_FALSE(std::isnan(p.x) || std::isnan(p.y) || std::isnan(p.z) || std::isnan(p.w));
        EXPECT_TRUE(Near(p * Vector3::Forward(), f.Normalized()));
        EXPECT_TRUE(Near(p * Vector3::Right(), Vector3::Right()));
    }
}

TEST(Quaternion, InterpolationTakesTheShortWayAndClamps) {
    const Quaternion a = Quaternion::Euler(0, -100, 0), b = Quaternion::Euler(0, 100, 0);
    // 160 degrees apart through the back, not 200 through the front.
    EXPECT_TRUE(Near(Quaternion::Lerp(a, b, 0.5f) * Vector3::Forward(), Vector3::Back()));
    EXPECT_TRUE(Near(Quaternion::Slerp(a, b, 0.5f) * Vector3::Forward(), Vector3::Back()));
    const Quaternion y90 = Quaternion::Euler(0, 90, 0);
    // The same rotation with the opposite sign. Blending the raw components without matching signs
    // would head the long way round instead of reaching 45 degrees.
    const Quaternion negated{-y90.x, -y90.y, -y90.z, -y90.w};
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(Quaternion::Identity(), negated, 0.5f), Quaternion::Euler(0, 45, 0)));
    // Factors outside 0 to 1 stop at the ends, both above and below.
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, b, 3.f), b));
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, b, -1.f), a));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 2.f), b));
    // Slerp moves at constant angular speed; nlerp does not.
    const Quaternion y80 = Quaternion::Euler(0, 80, 0);
    // A quarter of 80 degrees is 20.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(Quaternion::Identity(), y80, 0.25f), Quaternion::Euler(0, 20, 0)));
    EXPECT_GT(Quaternion::Angle(Quaternion::Lerp(Quaternion::Identity(), y80, 0.25f), Quaternion::Euler(0, 20, 0)),
              0.1f);
    // The dot product of a quaternion with itself is its squared length, so this checks that Lerp
    // normalizes its result.
    const float len = std::sqrt(Quaternion::Dot(Quaternion::Lerp(a, b, 0.3f), Quaternion::Lerp(a, b, 0.3f)));
    EXPECT_NEAR(len, 1.f, 1e-6f);
}

TEST(Quaternion, AngleInverseFromToAndRotateTowards) {
    const Quaternion q = Quaternion::Euler(30, 60, -20);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), Quaternion::Euler(0, 90, 0)), 90.f, 1e-3f);
    EXPECT_TRUE(SameRotation(q * Quaternion::Inverse(q), Quaternion::Identity()));
    EXPECT_TRUE(Near(q.Inverse() * (q * Vector3{1, 2, 3}), {1, 2, 3}));
    // The axis has length 2, so it must be normalized for the turn to come out as 90 degrees.
    EXPECT_TRUE(Near(Quaternion::AngleAxis(90, {0, 2, 0}) * Vector3::Forward(), Vector3::Right()));
    EXPECT_TRUE(Near(Quaternion::FromToRotation({0, 0, 2}, {3, 0, 0}) * Vector3::Forward(), Vector3::Right()));
    // Opposite directions have a zero cross product and no single turning axis. The test asks only
    // that forward ends up at back, not which half turn is taken.
    EXPECT_TRUE(Near(Quaternion::FromToRotation(Vector3::Forward(), Vector3::Back()) * Vector3::Forward(),
                     Vector3::Back()));
    const Quaternion target = Quaternion::Euler(0, 90, 0);
    // The third argument is the largest turn allowed: 30 of the 90 degrees. With 200 allowed, the
    // turn stops at the target.
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(Quaternion::Identity(), target, 30.f),
                             Quaternion::Euler(0, 30, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(Quaternion::Identity(), target, 200.f), target));
    EXPECT_TRUE(Quaternion::Euler(0, 90, 0) == Quaternion::AngleAxis(90, Vector3::Up()));
    EXPECT_TRUE(Quaternion::Euler(0, 90, 0) != Quaternion::Euler(0, 91, 0));
}

// ---- Matrix4x4 ---------------------------------------------------------------------------------

TEST(MathMatrix4x4, TrsMatchesScaleRotateTranslateAndInverts) {
    const Vector3 pos{1, -2, 3}, scale{2, 3, 0.5f};
    const Quaternion rot = Quaternion::Euler(10, 70, -30);
    const Matrix4x4 m = Matrix4x4::TRS(pos, rot, scale);
    const Vector3 p{0.5f, 1.5f, -2.f};
    // The point is scaled first, then rotated, then moved. The scale differs per axis, so swapping
    // scale and rotation would show.
    EXPECT_TRUE(Near(m.MultiplyPoint3x4(p), pos + rot * Vector3::Scale(scale, p)));
    EXPECT_TRUE(Near(m.MultiplyPoint(p), m.MultiplyPoint3x4(p)));
    // A direction ignores the translation, so pos does not appear on the expected side.
    EXPECT_TRUE(Near(m.MultiplyVector(p), rot * Vector3::Scale(scale, p)));
    // Going there and back adds up rounding errors, hence the wider tolerance.
    EXPECT_TRUE(Near(m.Inverse().MultiplyPoint3x4(m.MultiplyPoint3x4(p)), p, 1e-4f));
    const Matrix4x4 composed =
        Matrix4x4::Translate(pos) * Matrix4x4::Rotate(rot) * Matrix4x4::Scale(scale);
    EXPECT_TRUE(Near(composed.MultiplyPoint3x4(p), m.MultiplyPoint3x4(p)));
    EXPECT_EQ(m.GetPosition(), pos);
    // Arguments are row, then column: the translation sits in column 3, and transposing moves it
    // to row 3.
    EXPECT_EQ(m.Get(0, 3), pos.x);
    EXPECT_EQ(m.Transpose().Get(3, 0), pos.x);
    Matrix4x4 edited;
    edited.Set(1, 3, 7.f);
    EXPECT_EQ(edited.GetColumn(3).y, 7.f);
    // A default-constructed matrix is the identity, not all zeros.
    EXPECT_EQ(Matrix4x4{}, Matrix4x4::Identity());
}

TEST(MathMatrix4x4, PerspectiveLooksDownPlusZIntoOpenGlClipSpace) {
    const float nearPlane = 0.3f, farPlane = 100.f;
    const Matrix4x4 proj = Matrix4x4::Perspective(60.f, 2.f, nearPlane, farPlane);
    const eng::Vector4 clip = proj * eng::Vector4{0, 0, 10, 1};
    EXPECT_GT(clip.w, 0.f);
    // w carries the depth in front of the camera, here 10, and the later division by it produces
    // the perspective. It is positive for points ahead.
    EXPECT_NEAR(clip.w, 10.f, 1e-5f);
    // After the division, the near plane maps to -1 and the far plane to +1.
    EXPECT_NEAR(proj.MultiplyPoint({0, 0, nearPlane}).z, -1.f, 1e-5f);
    EXPECT_NEAR(proj.MultiplyPoint({0, 0, farPlane}).z, 1.f, 1e-4f);
    // Top edge of a 60 degree vertical view, and the right edge at twice the width.
    const float h = 10.f * std::tan(30.f * math::Deg2Rad);
    // h is 10 * tan 30, about 5.77, the upper edge at depth 10. Depth is not under test here, so
    // the expected z is taken from the matrix itself.
    EXPECT_TRUE(Near(proj.MultiplyPoint({0, h, 10}), {0, 1, proj.MultiplyPoint({0, 0, 10}).z}, 1e-5f));
    EXPECT_NEAR(proj.MultiplyPoint({2 * h, 0, 10}).x, 1.f, 1e-5f);

    const Matrix4x4 ortho = Matrix4x4::Ortho(-4, 4, -2, 2, 1, 11);
    // The bounds run -4 to 4 across, -2 to 2 upwards and 1 to 11 in depth, so this corner is
    // right, bottom and near: (1, -1, -1).
    EXPECT_TRUE(Near(ortho.MultiplyPoint({4, -2, 1}), {1, -1, -1}));
    EXPECT_TRUE(Near(ortho.MultiplyPoint({0, 0, 11}), {0, 0, 1}));
}

// ---- Color and Rect ----------------------------------------------------------------------------

TEST(Color, TryParseHtmlAcceptsHexFormsAndNames) {
    struct Case {
        const char* text;
        Color expected;
    };
    // Short forms double each digit: #0F08 reads as 00FF0088, and hex 88 is 136. Without alpha
    // digits the colour is opaque, and names match regardless of case.
    const Case cases[] = {
        {"#FF0000", Color::Red()},
        {"#f00", Color::Red()},
        {"#00ff0080", {0, 1, 0, 128 / 255.f}},
        {"#0F08", {0, 1, 0, 136 / 255.f}},
        {"#AbCdEf", {0xAB / 255.f, 0xCD / 255.f, 0xEF / 255.f, 1}},
        {"#00000000", Color::Clear()},
        {"red", Color::Red()},
        {"Cyan", Color::Cyan()},
        {"grey", {128 / 255.f, 128 / 255.f, 128 / 255.f, 1}},
        {"orange", {1, 165 / 255.f, 0, 1}},
        {"navy", {0, 0, 128 / 255.f, 1}},
        {"magenta", Color::Magenta()},
        {"lime", Color::Green()},
    };
    for (const Case& c : cases) {
        // Starts at values that no case expects, so a channel left unwritten is noticed.
        Color out{9, 9, 9, 9};
        EXPECT_TRUE(Color::TryParseHtml(c.text, out)) << c.text;
        EXPECT_EQ(out, c.expected) << c.text;
    }
}

TEST(Color, TryParseHtmlRejectsEverythingElseAndLeavesOutputAlone) {
    // Only 3, 4, 6 or 8 digits are accepted, and spaces are not trimmed. "#-12" has the right
    // length for a short form but fails on the minus sign, which a general number parser might let
    // through.
    for (const char* text : {"", "#", "#12", "#12345", "#1234567", "#123456789", "#GG0000", "FF0000", "#FF0000 ",
                             " red", "reddish", "rgb(1,0,0)", "#-12"}) {
        // Four different values, so an overwritten or swapped channel shows up.
        Color out{9, 8, 7, 6};
        EXPECT_FALSE(Color::TryParseHtml(text, out)) << '"' << text << '"';
        EXPECT_EQ(out, (Color{9, 8, 7, 6})) << text;
    }
}

TEST(Color, HtmlOutputLerpAndTint) {
    EXPECT_EQ((Color{1, 0.5f, 0, 1}).ToHtml(), "#FF8000FF");  // 127.5 rounds to even 128
    // Channels are clamped before conversion: 2 becomes FF and -1 becomes 00, while 0.2 * 255 = 51
    // is hex 33.
    EXPECT_EQ((Color{2, -1, 0.2f, 0}).ToHtml(), "#FF003300");
    Color back;
    ASSERT_TRUE(Color::TryParseHtml(Color{0.2f, 0.4f, 0.6f, 0.8f}.ToHtml(), back));
    // Writing, parsing and writing again gives the same text: 51, 102, 153 and 204 are hex 33, 66,
    // 99 and CC.
    EXPECT_EQ(back.ToHtml(), "#336699CC");
    EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 2.f), Color::White());
    EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 0.5f), (Color{0.5f, 0.5f, 0.5f, 1}));
    // The product is taken channel by channel, alpha included, so white leaves the other colour as
    // it is.
    EXPECT_EQ(Color::White() * Color(0.5f, 0.25f, 1, 0.5f), Color(0.5f, 0.25f, 1, 0.5f));
}

TEST(MathRect, ContainsOverlapsAndAccessors) {
    // Position (1, 2) with width 4 and height 3, so it spans 1 to 5 across and 2 to 5 upwards,
    // with its centre at (1 + 2, 2 + 1.5).
    const Rect r{1, 2, 4, 3};
    EXPECT_EQ(r.XMax(), 5.f);
    EXPECT_EQ(r.YMax(), 5.f);
    EXPECT_EQ(r.Center(), Vector2(3, 3.5f));
    EXPECT_EQ(Rect::MinMaxRect(1, 2, 5, 5), r);
    // The lower edges belong to the rectangle and the upper ones do not: x = 1 is inside, x = 5 is
    // outside.
    EXPECT_TRUE(r.Contains({1, 2}));
    EXPECT_TRUE(r.Contains({4.9f, 4.9f}));
    EXPECT_FALSE(r.Contains({5, 3}));
    EXPECT_FALSE(r.Contains({0.9f, 3}));
    EXPECT_TRUE(r.Overlaps({4, 4, 2, 2}));
    EXPECT_FALSE(r.Overlaps({5, 2, 1, 1}));  // touching edge
    EXPECT_FALSE(r.Overlaps({-3, 2, 1, 1}));
}

}  // namespace
