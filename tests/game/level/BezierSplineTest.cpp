// The Bézier spline by arc length: anchors at 0 and 1, fractions that wrap, even spacing along
// a straight path, the spline object's pose, and paths too short or of zero length.

#include <gtest/gtest.h>

#include <limits>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/level/BezierSpline.h"

namespace {

using eng::Vector3;
using Korvane::BezierSpline;

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class Spline : public ::testing::Test {
protected:
    Spline() {
        eng::RegisterCoreComponents(eng::ComponentRegistry::Instance());
        spline = eng::GameObject::Create("Spline")->AddComponent<BezierSpline>();
    }
    eng::World world;
    BezierSpline* spline = nullptr;
};

TEST_F(Spline, FractionsOfTheArcLength) {
    // Two straight segments along x, of lengths 3 and 1, handles on the line.
    spline->mPoints = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {3.25f, 0, 0}, {3.75f, 0, 0}, {4, 0, 0}};
    spline->mSegments = 200;
    EXPECT_EQ(spline->CurveCount(), 2);
    EXPECT_NEAR(spline->Length(), 4.f, 1e-3f);
    struct Case {
        float p;
        Vector3 point;
    };
    const Case cases[] = {{0.f, {0, 0, 0}},   {1.f, {4, 0, 0}},    {0.5f, {2, 0, 0}}, {0.875f, {3.5f, 0, 0}},
                          {1.25f, {1, 0, 0}}, {-0.25f, {3, 0, 0}}, {-1.f, {0, 0, 0}}, {2.5f, {2, 0, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.p);
        ExpectNear(spline->GetPoint(c.p), c.point, 2e-2f);
    }
    // Points are in the spline's local space.
    spline->GetTransform().SetPosition({0, 5, 0});
    spline->mLength = 0.f;
    ExpectNear(spline->GetPoint(1.f), {4, 5, 0});
}

TEST_F(Spline, CubicFormulaAndDegeneratePaths) {
    ExpectNear(BezierSpline::GetCubicPoint({0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}, 0.5f),
               {0.5f, 0.75f, 0});
    ExpectNear(BezierSpline::GetCubicPoint({0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}, 7.f),
               {1, 0, 0});  // t clamped

    spline->GetTransform().SetPosition({1, 2, 3});
    spline->mPoints = {{0, 0, 0}, {1, 0, 0}};  // no whole segment
    EXPECT_EQ(spline->Length(), 0.f);
    ExpectNear(spline->GetPoint(0.5f), {1, 2, 3});

    spline->mPoints.assign(4, Vector3{2, 0, 0});  // one segment of zero length
    spline->mSegments = 0;
    EXPECT_EQ(spline->CalculateCurveLengths(), 0.f);
    ExpectNear(spline->GetPoint(0.3f), {3, 2, 3});
}

TEST_F(Spline, VelocityDirectionAndEditing) {
    // A quarter-circle-like arc from (0,0,0) to (1,0,1), turning from +z to +x.
    spline->mPoints = {{0, 0, 0}, {0, 0, 0.5f}, {0.5f, 0, 1}, {1, 0, 1}};
    ExpectNear(spline->GetVelocity(0, 0.f), {0, 0, 1.5f});  // 3 (p1 - p0)
    ExpectNear(spline->GetDirection(0.f), {0, 0, 1});
    ExpectNear(spline->GetDirection(1.f), {1, 0, 0});
    ExpectNear(BezierSpline::GetQuadradicPoint({0, 0, 0}, {1, 2, 0}, {2, 0, 0}, 0.5f), {1, 1, 0});
    ExpectNear(BezierSpline::GetFirstQuadradicDerivative({0, 0, 0}, {1, 2, 0}, {2, 0, 0}, 0.f), {2, 4, 0});
    // The object's scale reaches the velocity; its position does not.
    spline->GetTransform().SetPosition({9, 9, 9});
    spline->GetTransform().SetLocalScale({2, 2, 2});
    ExpectNear(spline->GetVelocity(0, 0.f), {0, 0, 3});

    // Moving an anchor carries its handles and is measured again.
    const float before = spline->Length();
    spline->SetControlPoint(1, {1, 0, 3});
    ExpectNear(spline->Points()[2], {0.5f, 0, 3});
    EXPECT_GT(spline->Length(), before);
    ExpectNear(spline->GetDirection(std::numeric_limits<float>::quiet_NaN()), {0, 0, 1});  // NaN reads as 0
}

}  // namespace
