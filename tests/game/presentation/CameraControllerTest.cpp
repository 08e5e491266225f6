// The camera controller on a bare world with a moving target: the fight view follows, the
// close-up stays, the two view steps fly and settle with their callbacks, a step started early
// finishes the running one, and the shake moves the camera and settles back.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "framework/log/LogCapture.h"
#include "game/level/BezierSpline.h"
#include "game/presentation/CameraController.h"
#include "packages/camerashake/CameraShaker.h"
#include "packages/tween/TweenSystem.h"

namespace {

using eng::Vector3;
using Korvane::CameraController;

// Compares each axis by itself, so the distance between the two points may be slightly more than
// eps.
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// Does the camera look at `point`?
void ExpectLooksAt(const eng::Transform& camera, Vector3 point) {
    // Both sides are unit vectors, so only the direction counts and not how far away the point is.
    ExpectNear(camera.Forward(), (point - camera.GetPosition()).Normalized(), 1e-3f);
}

// A world with a camera, a spline, a controller and a car at (5, 0, 3). The world is created
// before the objects because Create takes no world to put them in.
class CameraTest : public ::testing::Test {
protected:
    explicit CameraTest(bool withCamera = true) {
        eng::RegisterCoreComponents(eng::ComponentRegistry::Instance());
        world = std::make_unique<eng::World>();
        if (withCamera) {
            auto* go = eng::GameObject::Create("Main Camera");
            // The controller goes by this tag; a camera without it is left alone, as NoCameraTest
            // shows.
            go->SetTag("MainCamera");
            camera = go->AddComponent<eng::Camera>();
        }
        auto* path = eng::GameObject::Create("CameraSpline")->AddComponent<Korvane::BezierSpline>();
        // The points are offsets from the target, not places in the world. The close-up stands at
        // the first one, and an early end of step 1 leaves the camera at the curve's end.
        path->mPoints = {{0, 1.6f, -4.5f}, {2.5f, 3, -6}, {1, 9, -9.5f}, {0, 12.47f, -10.2f}};
        spline = path;
        controller = eng::GameObject::Create("Framework")->AddComponent<CameraController>();
        controller->spline = path;
        target = &eng::GameObject::Create("Car")->GetTransform();
        target->SetPosition({5, 0, 3});
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) world->Step(1.f / 60.f);
    }
    eng::Transform& Cam() const { return camera->GetTransform(); }
    // Drives the target along x while the world steps.
    void DriveSteps(int n, float dx) {
        // The car moves before each step, so the controller already sees the new position in that
        // frame.
        for (int i = 0; i < n; ++i) {
            target->SetPosition(target->GetPosition() + Vector3{dx, 0, 0});
            Steps(1);
        }
    }

    std::unique_ptr<eng::World> world;
    // Stays null when the fixture is built without a camera, and Cam() must not be called then.
    eng::Camera* camera = nullptr;
    Korvane::BezierSpline* spline = nullptr;
    CameraController* controller = nullptr;
    eng::Transform* target = nullptr;
    // The view steps whose callbacks have run, in order.
    std::vector<std::string> calls;
};

TEST_F(CameraTest, TheFightViewFollowsAndTheCloseUpStays) {
    controller->SetTarget(target);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 66.f);
    controller->SetViewStep(false);
    ExpectNear(Cam().GetPosition(), target->GetPosition() + controller->offset);
    DriveSteps(30, 0.5f);
    // The car has gone 30 * 0.5 = 15 units and the camera is still exactly one offset away, so the
    // follow does not lag behind.
    ExpectNear(Cam().GetPosition(), target->GetPosition() + controller->offset);
    EXPECT_LT(eng::Quaternion::Angle(Cam().GetRotation(), eng::Quaternion::Euler(controller->rotation)), 1e-2f);

    controller->SetViewStep(true);
    const Vector3 closeUp = target->GetPosition() + Vector3{0, 1.6f, -4.5f};
    ExpectNear(Cam().GetPosition(), closeUp);
    DriveSteps(10, 0.5f);
    // The expected point was taken before the car drove on 5 units, so a camera that still
    // followed would be 5 units off.
    ExpectNear(Cam().GetPosition(), closeUp);  // the close-up is not followed
}

TEST_F(CameraTest, ViewStepsFlyThenSettleWithAMovingTarget) {
    controller->SetTarget(target);
    controller->SetViewStep(true);
    // The flight takes more than 0.83 s (50 steps) and at most 1.83 s (110 steps); the callback
    // comes at its end.
    controller->RunViewStep(1, [this] { calls.push_back("step1"); });
    Steps(50);  // part way: on the spline, looking at the car
    EXPECT_TRUE(calls.empty());
    ExpectLooksAt(Cam(), target->GetPosition());
    Steps(60);  // 1.83 s in all
    EXPECT_EQ(calls, std::vector<std::string>{"step1"});
    ExpectNear(Cam().GetPosition(), target->GetPosition() + controller->offset);
    // Step 1 leaves this flag down and step 2 raises it.
    EXPECT_FALSE(controller->limit_camera);

    // Step 2 settles while the car drives on, and hands back to the follow.
    target->SetPosition(target->GetPosition() + Vector3{0, 0, 2});
    controller->RunViewStep(2, [this] { calls.push_back("step2"); });
    // The car covers 50 * 0.1 = 5 units during the flight, so the camera has to aim at a moving
    // end point. Step 2 is done within these 0.83 s.
    DriveSteps(50, 0.1f);
    EXPECT_EQ(calls, (std::vector<std::string>{"step1", "step2"}));
    EXPECT_TRUE(controller->limit_camera);
    ExpectNear(controller->CurrentOffset(), controller->offset);
    // Taken to show that the follow afterwards moves the camera but does not turn it.
    const eng::Quaternion flightEnd = Cam().GetRotation();
    DriveSteps(20, 0.3f);
    ExpectNear(Cam().GetPosition(), target->GetPosition() + controller->offset);
    // The angles the flight ended on, not `rotation`, until the fight view is set again.
    EXPECT_LT(eng::Quaternion::Angle(Cam().GetRotation(), flightEnd), 1e-2f);
    EXPECT_GT(eng::Quaternion::Angle(Cam().GetRotation(), eng::Quaternion::Euler(controller->rotation)), 1.f);
}

TEST_F(CameraTest, AStepStartedEarlyFinishesTheRunningOne) {
    controller->SetTarget(target);
    controller->SetViewStep(true);
    controller->RunViewStep(1, [this] { calls.push_back("step1"); });
    // A third of a second leaves step 1 in mid-flight.
    Steps(20);
    controller->RunViewStep(2, [this] { calls.push_back("step2"); });
    // The first callback runs inside the second RunViewStep call, before any further step of the
    // world. A caller can therefore rely on the order step 1, then step 2.
    EXPECT_EQ(calls, std::vector<std::string>{"step1"});
    // Step 2 starts where step 1's end put the camera.
    ExpectNear(controller->CurrentOffset(), spline->GetPoint(1.f));
    Steps(50);
    EXPECT_EQ(calls, (std::vector<std::string>{"step1", "step2"}));

    // Only 1 and 2 are view steps. Other numbers are ignored and their callbacks never run, even
    // after more than 3 s.
    controller->RunViewStep(3, [this] { calls.push_back("step3"); });
    controller->RunViewStep(0, [this] { calls.push_back("step0"); });
    Steps(200);
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(CameraTest, TheShakeMovesTheCameraAndSettlesBack) {
    controller->SetTarget(target);
    controller->SetViewStep(false);
    controller->ShakeOnce();
    const pkg::CameraShaker* shaker = pkg::CameraShaker::Instance();
    ASSERT_NE(shaker, nullptr);
    // The shaker sits on the camera's own object, not on the controller's.
    EXPECT_EQ(&shaker->GetGameObject(), &camera->GetGameObject());
    float largest = 0.f;
    for (int i = 0; i < 20; ++i) {
        Steps(1);
        // Measures how far the camera strays from its followed place. The largest value of 20
        // frames is kept because a shake may pass close to zero in any single one.
        largest = std::max(largest, (Cam().GetPosition() - (target->GetPosition() + controller->offset)).Magnitude());
    }
    EXPECT_GT(largest, 1e-3f);
    // Two more seconds let the shake run out, after which no offset may be left on the camera.
    Steps(120);
    EXPECT_EQ(shaker->ActiveShakeCount(), 0);
    ExpectNear(Cam().GetPosition(), target->GetPosition() + controller->offset);
}

// The same world without the tagged camera.
class NoCameraTest : public CameraTest {
protected:
    NoCameraTest() : CameraTest(false) {}
};

TEST_F(NoCameraTest, NothingMovesButStepsStillCallBack) {
    // A camera is present but carries no tag, so the controller must neither pick it up nor move
    // it.
    auto* other = eng::GameObject::Create("Other camera")->AddComponent<eng::Camera>();
    other->GetTransform().SetPosition({1, 2, 3});
    controller->SetTarget(target);
    controller->SetViewStep(false);
    controller->ShakeOnce();
    Steps(5);
    ExpectNear(other->GetTransform().GetPosition(), {1, 2, 3});
    EXPECT_EQ(controller->CameraTransform(), nullptr);
    controller->RunViewStep(1, [this] { calls.push_back("step1"); });
    // Two seconds are longer than the flight of step 1, so its callback is due even though there
    // is nothing to move.
    Steps(120);
    EXPECT_EQ(calls, std::vector<std::string>{"step1"});
}

TEST_F(CameraTest, AGoneTargetStopsTheFollow) {
    controller->SetTarget(target);
    controller->SetViewStep(false);
    const Vector3 before = Cam().GetPosition();
    // From here on the fixture's target pointer refers to a destroyed object, so only the
    // controller is asked about it.
    eng::Object::Destroy(&target->GetGameObject());
    Steps(3);
    ExpectNear(Cam().GetPosition(), before);
    EXPECT_EQ(controller->Target(), nullptr);
}

}  // namespace

namespace {

// Without a tween system there is no flight to wait for, so RunViewStep runs the callback before
// it returns. It leaves limit_camera as a finished step 2 does.
TEST(CameraWithoutTweens, AViewStepEndsAtOnceAndStillCallsBack) {
    eng::RegisterCoreComponents(eng::ComponentRegistry::Instance());
    eng::World world;
    auto* go = eng::GameObject::Create("Framework");
    go->SetActive(false);  // never woken, so no tween system was added
    auto* controller = go->AddComponent<CameraController>();
    ASSERT_EQ(world.GetSystem<pkg::TweenSystem>(), nullptr);
    fw::LogCapture log;
    int called = 0;
    controller->RunViewStep(2, [&] { ++called; });
    EXPECT_EQ(called, 1);
    EXPECT_TRUE(controller->limit_camera);
}

}  // namespace
