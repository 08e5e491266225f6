// The spline motor over time: once, loop and ping-pong ends with their `onMoveEnd`, pauses,
// facing the travel direction, anchors of a spline, and paths or speeds it cannot use.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/level/BezierSpline.h"
#include "game/level/Polyline.h"
#include "game/level/RegisterLevelComponents.h"
#include "game/level/SplineMotor.h"

namespace {

using eng::Vector3;
using Korvane::BezierSpline;
using Korvane::MovementMode;
using Korvane::SplineMotor;

class Motor : public ::testing::Test {
protected:
    Motor() {
        eng::RegisterCoreComponents(eng::ComponentRegistry::Instance());
        Korvane::RegisterLevelComponents(eng::ComponentRegistry::Instance());
        // A straight path of length 10 along x, starting at x = 5.
        eng::GameObject* pathObject = eng::GameObject::Create("Path");
        pathObject->GetTransform().SetPosition({5, 0, 0});
        spline = pathObject->AddComponent<BezierSpline>();
        spline->mPoints = {{0, 0, 0}, {10.f / 3, 0, 0}, {20.f / 3, 0, 0}, {10, 0, 0}};
        spline->mSegments = 100;
        rig = &eng::GameObject::Create("Rig")->GetTransform();
        motor = eng::GameObject::Create("Motor")->AddComponent<SplineMotor>();
        motor->_AutoMove = false;
        motor->SetPathOwner(&pathObject->GetTransform());
        motor->onMoveEnd.AddListener([this] { ++ends; });
    }
    float X() const { return rig->GetPosition().x; }

    eng::World world;
    BezierSpline* spline = nullptr;
    eng::Transform* rig = nullptr;
    SplineMotor* motor = nullptr;
    int ends = 0;
};

TEST_F(Motor, OnceStopsAtTheEnd) {
    EXPECT_NEAR(motor->PathLength(), 10.f, 1e-3f);
    motor->movementMode = MovementMode::Once;
    motor->StartMovement(rig, 0.5f);
    EXPECT_NEAR(motor->DistanceTravelled(), 5.f, 1e-3f);
    EXPECT_NEAR(X(), 10.f, 1e-2f);
    motor->UpdateMovement(rig, 0.5f);  // 5 units per second
    EXPECT_NEAR(X(), 12.5f, 1e-2f);
    motor->UpdateMovement(rig, 1.f);
    EXPECT_FLOAT_EQ(motor->DistanceTravelled(), motor->PathLength());
    EXPECT_NEAR(X(), 15.f, 1e-3f);
    EXPECT_FALSE(motor->HasStarted());
    motor->UpdateMovement(rig, 1.f);  // stopped: nothing more
    EXPECT_EQ(ends, 1);
}

TEST_F(Motor, LoopAndPingPongOverTime) {
    struct Case {
        MovementMode mode;
        float from, dt;
        float distance;
        bool reverse;
        int ends;
        bool running;
    };
    const Case cases[] = {
        {MovementMode::Loop, 0.8f, 0.5f, 0.5f, false, 1, true},  // 8 + 2.5 wraps to 0.5
        {MovementMode::Loop, 0.f, 0.4f, 2.f, false, 0, true},
        {MovementMode::Loop, 0.f, 5.f, 5.f, false, 1, true},         // a step of 2.5 lengths
        {MovementMode::PingPong, 0.95f, 0.2f, 9.5f, true, 1, true},  // 9.5 + 1 turns back at 10
        {MovementMode::PingPong, 0.f, 2.f, 10.f, true, 1, true},     // lands on the end
        {MovementMode::PingPong, 0.f, 5.f, 5.f, false, 1, true},     // 25: out, back, out again to 5
        {MovementMode::Default, 0.9f, 1.f, 10.f, false, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << static_cast<int>(c.mode) << " from " << c.from << " dt " << c.dt);
        ends = 0;
        motor->movementMode = c.mode;
        motor->StartMovement(rig, c.from);
        motor->UpdateMovement(rig, c.dt);
        EXPECT_NEAR(motor->DistanceTravelled(), c.distance, 1e-3f);
        EXPECT_NEAR(X(), 5.f + c.distance, 2e-2f);
        EXPECT_EQ(motor->mReverse, c.reverse);
        EXPECT_EQ(ends, c.ends);
        EXPECT_EQ(motor->HasStarted(), c.running);
    }

    // Ping-pong back past the start turns forward again.
    motor->movementMode = MovementMode::PingPong;
    motor->StartMovement(rig, 0.95f);
    motor->UpdateMovement(rig, 0.2f);  // 9.5 backward
    motor->UpdateMovement(rig, 1.8f);  // 9.5 - 9 = 0.5 backward
    motor->UpdateMovement(rig, 0.2f);  // -0.5: forward at 0.5
    EXPECT_NEAR(motor->DistanceTravelled(), 0.5f, 1e-3f);
    EXPECT_FALSE(motor->mReverse);
}

TEST_F(Motor, RunsByItselfFacesItsTravelAndPauses) {
    motor->_AutoMove = true;
    motor->mRigTransform = rig;
    motor->movementMode = MovementMode::Loop;
    motor->towardMode = Korvane::TowardMode::Movement;
    motor->_Speed = eng::Curve::Constant(6.f);
    world.Step(1.f / 60.f);  // starts at 0 and takes its first step
    for (int i = 0; i < 59; ++i) world.Step(1.f / 60.f);
    EXPECT_NEAR(motor->DistanceTravelled(), 6.f, 0.2f);
    EXPECT_NEAR(rig->Forward().x, 1.f, 1e-3f);  // faces +x, the way it travels

    motor->SetPaused(true);
    const float held = motor->DistanceTravelled();
    world.Step(1.f / 60.f);
    EXPECT_EQ(motor->DistanceTravelled(), held);
}

TEST_F(Motor, AnchorsOfThePath) {
    spline->mPoints = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}, {5, 0, 0}, {6, 0, 0}};
    EXPECT_EQ(motor->ControlPointCount(), 3);
    EXPECT_EQ(motor->GetControlPoint(1), (Vector3{8, 0, 0}));  // world space
    motor->movementMode = MovementMode::Loop;
    int current = 2;
    bool reverse = false;
    EXPECT_TRUE(motor->GetNextControlPoint(current, reverse));
    EXPECT_EQ(current, 1);  // a loop wraps past the start anchor
}

TEST_F(Motor, PathsAndSpeedsItCannotUse) {
    // A NaN speed moves nothing and poisons nothing.
    motor->movementMode = MovementMode::Loop;
    motor->_Speed = eng::Curve::Constant(std::numeric_limits<float>::quiet_NaN());
    motor->StartMovement(rig, 0.5f);
    motor->UpdateMovement(rig, 1.f);
    EXPECT_NEAR(motor->DistanceTravelled(), 5.f, 1e-3f);
    EXPECT_NEAR(X(), 10.f, 1e-2f);
    EXPECT_EQ(ends, 0);

    // A path of zero length: the rig sits on its one point and the motor ends once, even in a
    // loop (where each frame would otherwise be another end).
    spline->mPoints.assign(4, Vector3{1, 2, 3});
    spline->mLength = 0.f;
    motor->SetPathOwner(&spline->GetTransform());
    EXPECT_LT(motor->PathLength(), 1e-4f);  // rounding, not travel
    motor->_Speed = eng::Curve::Constant(5.f);
    motor->StartMovement(rig, 0.f);
    for (int i = 0; i < 3; ++i) motor->UpdateMovement(rig, 1.f);
    EXPECT_LT(Vector3::Distance(rig->GetPosition(), {6, 2, 3}), 1e-4f);
    EXPECT_TRUE(std::isfinite(motor->DistanceTravelledNormalized()));
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(motor->HasStarted());

    // No spline on the owner: no path, nothing moves.
    motor->SetPathOwner(rig);
    EXPECT_EQ(motor->Path(), nullptr);
    motor->StartMovement(rig, 0.f);
    EXPECT_EQ(motor->UpdateMovement(rig, 1.f), rig);
    EXPECT_LT(Vector3::Distance(rig->GetPosition(), {6, 2, 3}), 1e-4f);
}

TEST_F(Motor, ScenesKeepTheTuning) {
    // Cloning goes through the registered fields, as loading a scene does.
    eng::GameObject* route = eng::GameObject::Create("Route");
    auto* line = route->AddComponent<Korvane::Polyline>();
    line->_movementMode = MovementMode::PingPong;
    line->_lineType = Korvane::LineType::Branch;
    motor->movementMode = MovementMode::Once;
    motor->towardMode = Korvane::TowardMode::Anchor;
    motor->_Speed = eng::Curve::Linear(0, 1, 1, 3);
    motor->_PathOwner = &spline->GetTransform();

    const auto* lineCopy = eng::Object::Instantiate(*route)->GetComponent<Korvane::Polyline>();
    ASSERT_NE(lineCopy, nullptr);
    EXPECT_EQ(lineCopy->movementMode(), MovementMode::PingPong);
    EXPECT_EQ(lineCopy->lineType(), Korvane::LineType::Branch);
    const auto* motorCopy = eng::Object::Instantiate(motor->GetGameObject())->GetComponent<SplineMotor>();
    ASSERT_NE(motorCopy, nullptr);
    EXPECT_EQ(motorCopy->movementMode, MovementMode::Once);
    EXPECT_EQ(motorCopy->towardMode, Korvane::TowardMode::Anchor);
    EXPECT_FLOAT_EQ(motorCopy->Speed().Evaluate(0.5f), 2.f);
    EXPECT_EQ(motorCopy->Path(), spline);  // found on the path owner when it woke
    EXPECT_NEAR(motorCopy->PathLength(), 10.f, 1e-3f);
}

}  // namespace
