#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsScene.h"

using namespace phys;
using eng::ForceMode;

namespace {

constexpr float kDt = PhysicsFixture::kDt;
constexpr float kG = 9.81f;

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

/// A 2 kg ball of radius 0.5 m (inertia 0.4·m·r² = 0.2 kg·m²) at the origin, alone in the
/// world, no drag. Each case acts on it, runs `steps` steps and states the closed form.
struct MotionCase {
    const char* name;
    std::function<void(eng::RigidBody&)> act;  // before the first step
    Vector3 velocity;                          // m/s after the steps
    Vector3 angularVelocity;                   // rad/s after the steps
    int steps = 1;
    bool gravity = false;
};
void PrintTo(const MotionCase& c, std::ostream* os) { *os << c.name; }

const Vector3 kF{4, 0, 0};
const Vector3 kAbove{0, 1, 0};  // lever arm: torque (0,1,0) × (4,0,0) = (0,0,-4)

const MotionCase kMotion[] = {
    {"ForceActsForOneStep", [](auto& b) { b.AddForce(kF); }, {4.f / 2 * kDt, 0, 0}, {}},
    {"AccelerationIgnoresMass", [](auto& b) { b.AddForce(kF, ForceMode::Acceleration); }, {4.f * kDt, 0, 0}, {}},
    {"ImpulseAtOnce", [](auto& b) { b.AddForce(kF, ForceMode::Impulse); }, {2, 0, 0}, {}},
    {"VelocityChangeAtOnce", [](auto& b) { b.AddForce(kF, ForceMode::VelocityChange); }, {4, 0, 0}, {}},
    {"ForceIsClearedAfterItsStep", [](auto& b) { b.AddForce(kF); }, {4.f / 2 * kDt, 0, 0}, {}, 5},
    {"GravityWithForce", [](auto& b) { b.AddForce(kF); }, {4.f / 2 * kDt, -kG * kDt, 0}, {}, 1, true},
    {"ForceAtPositionSpins", [](auto& b) { b.AddForceAtPosition(kF, kAbove); }, {0.04f, 0, 0}, {0, 0, -4.f / 0.2f * kDt}},
    {"ImpulseAtPositionSpins",
     [](auto& b) { b.AddForceAtPosition(kF, kAbove, ForceMode::Impulse); },
     {2, 0, 0},
     {0, 0, -4.f / 0.2f}},
    {"FrozenRotationIgnoresTorque",
     [](auto& b) {
         b.SetFreezeRotation(true);
         b.AddForceAtPosition(kF, kAbove, ForceMode::Impulse);
     },
     {2, 0, 0},
     {}},
    // Explosion 1 m behind, radius 4: three quarters of the force.
    {"ExplosionFallsOffLinearly",
     [](auto& b) { b.AddExplosionForce(8, {-1, 0, 0}, 4, 0, ForceMode::Impulse); },
     {3, 0, 0},
     {}},
    {"ExplosionUpwardsModifierLifts",
     [](auto& b) { b.AddExplosionForce(8, {-1, 0, 0}, 4, 1, ForceMode::Impulse); },
     {3 * std::sqrt(0.5f), 3 * std::sqrt(0.5f), 0},
     {}},
    {"ExplosionOutOfRangeDoesNothing", [](auto& b) { b.AddExplosionForce(8, {-5, 0, 0}, 4, 0, ForceMode::Impulse); }, {}, {}},
    {"KinematicIgnoresForces",
     [](auto& b) {
         b.SetKinematic(true);
         b.AddForce(kF, ForceMode::VelocityChange);
     },
     {},
     {}},
    {"DragDividesEachStep",
     [](auto& b) {
         b.SetDrag(0.5f);
         b.SetVelocity({10, 0, 0});
     },
     {10.f / std::pow(1.f + 0.5f * kDt, 5.f), 0, 0},
     {},
     5},
    {"AngularDragDividesEachStep",
     [](auto& b) {
         b.SetAngularDrag(2.f);
         b.SetAngularVelocity({0, 3, 0});
     },
     {},
     {0, 3.f / std::pow(1.f + 2.f * kDt, 5.f), 0},
     5},
    // 999 all but freezes: under gravity the speed stays near g/999 per step.
    {"Drag999Freezes",
     [](auto& b) {
         b.SetDrag(999);
         b.SetVelocity({10, 0, 0});
     },
     {0, -kG / 999.f, 0},
     {},
     20,
     true},
};

class MotionTable : public ::testing::TestWithParam<MotionCase> {};

TEST_P(MotionTable, MatchesClosedForm) {
    const MotionCase& c = GetParam();
    PhysicsFixture f;
    eng::GameObject* go = Object("Ball", {});
    Sphere(*go, 0.5f);
    eng::RigidBody* body = Body(*go, false, c.gravity);
    body->SetMass(2);
    body->SetAngularDrag(0);
    c.act(*body);
    Vector3 position;
    for (int i = 0; i < c.steps; ++i) {
        f.Step();
        position += body->GetVelocity() * kDt;  // semi-implicit Euler: the new velocity moves it
    }
    ExpectNear(body->GetVelocity(), c.velocity, 2e-3f, "velocity");
    ExpectNear(body->GetAngularVelocity(), c.angularVelocity, 2e-3f, "angular velocity");
    ExpectNear(go->GetTransform().GetPosition(), position, 1e-4f, "position written back");
}

INSTANTIATE_TEST_SUITE_P(Physics, MotionTable, ::testing::ValuesIn(kMotion),
                         [](const auto& p) { return std::string(p.param.name); });

/// The player's car: the stick sets the whole velocity every fixed step; released, it coasts by
/// blending the velocity toward zero by 1.5 × the step each step.
class Car : public eng::Behaviour {
public:
    eng::RigidBody* body = nullptr;
    bool stick = true;
    float speed = 6.f;
    void FixedUpdate() override {
        if (stick) {
            body->SetVelocity(GetTransform().Forward() * speed);
            return;
        }
        const Vector3 v = body->GetVelocity();
        if (v.Magnitude() == 0.f) return;
        body->SetVelocity(Vector3::Lerp(v, Vector3{}, eng::Time::DeltaTime() * 1.5f));
    }
};

TEST(PhysicsRigidBody, CarReplacesTheWholeVelocityThenCoasts) {
    PhysicsFixture f;
    eng::GameObject* go = Object("Car", {0, 10, 0});
    Box(*go, {1, 0.5f, 2});
    eng::RigidBody* body = Body(*go);
    Car* car = go->AddComponent<Car>();
    car->body = body;
    f.Step();  // Start runs before the first FixedUpdate of the frame
    const Vector3 start = go->GetTransform().GetPosition();
    // Airborne: the vertical part is reset every step, so the fall never builds up.
    const int driving = 10;
    f.Step(driving);
    const Vector3 p = go->GetTransform().GetPosition();
    EXPECT_NEAR(p.z - start.z, driving * car->speed * kDt, 1e-4f);
    EXPECT_NEAR(p.y - start.y, -driving * kG * kDt * kDt, 1e-4f);
    ExpectNear(body->GetVelocity(), {0, -kG * kDt, car->speed}, 1e-4f, "after driving");

    car->stick = false;
    body->SetUseGravity(false);
    const Vector3 released = body->GetVelocity();
    float travelled = 0.f, factor = 1.f;
    for (int i = 0; i < driving; ++i) {
        factor *= 1.f - kDt * 1.5f;
        travelled += car->speed * factor * kDt;
    }
    f.Step(driving);
    ExpectNear(body->GetVelocity(), released * factor, 1e-4f, "coasting blends the whole vector");
    EXPECT_NEAR(go->GetTransform().GetPosition().z - p.z, travelled, 1e-4f);
}

TEST(PhysicsRigidBody, MovingTheTransformTeleportsAndKeepsVelocity) {
    PhysicsFixture f;
    eng::GameObject* go = Object("Ball", {});
    Sphere(*go, 0.5f);
    eng::RigidBody* body = Body(*go, false, false);
    body->SetVelocity({1, 0, 0});
    f.Step();
    EXPECT_NEAR(go->GetTransform().GetPosition().x, kDt, 1e-6f);
    go->GetTransform().SetPosition({5, 0, 0});
    f.Step();
    EXPECT_NEAR(go->GetTransform().GetPosition().x, 5 + kDt, 1e-5f);
    EXPECT_EQ(body->GetVelocity(), (Vector3{1, 0, 0}));
}

// A pooled unit hidden while it fell or was pushed comes back at rest where it is shown; with
// its old speed it would fall through the ground from its next spawn and never be hit there.
TEST(PhysicsRigidBody, ADeactivatedBodyComesBackAtRest) {
    PhysicsFixture f;
    eng::GameObject* go = Object("Wreck", {0, 5, 0});
    Sphere(*go, 0.5f);
    eng::RigidBody* body = Body(*go, false, true);
    body->SetVelocity({3, 0, 0});
    f.Step(30);
    ASSERT_LT(body->GetVelocity().y, -1.f) << "falling";
    go->SetActive(false);
    f.Step();
    go->GetTransform().SetPosition({0, 5, 0});
    go->SetActive(true);
    EXPECT_EQ(body->GetVelocity(), (Vector3{})) << "shown again at rest";
    EXPECT_EQ(body->GetAngularVelocity(), (Vector3{}));
    f.Step();
    EXPECT_NEAR(go->GetTransform().GetPosition().x, 0.f, 1e-5f) << "no sideways speed left";
    EXPECT_GT(go->GetTransform().GetPosition().y, 5.f - 0.01f) << "the fall starts over";
}

TEST(PhysicsRigidBody, KinematicBodyPushesAndSwitchesToDynamic) {
    PhysicsFixture f;
    eng::GameObject* pusher = Object("Pusher", {-1.1f, 0, 0});
    Box(*pusher, {1, 1, 1});
    eng::RigidBody* kinematic = Body(*pusher, true);
    eng::GameObject* crate = Object("Crate", {0, 0, 0});
    Box(*crate, {1, 1, 1});
    Body(*crate, false, false);
    for (int i = 0; i < 25; ++i) {
        pusher->GetTransform().SetPosition({-1.1f + 0.04f * static_cast<float>(i + 1), 0, 0});
        f.Step();
    }
    EXPECT_GT(crate->GetTransform().GetPosition().x, 0.5f) << "pushed along";
    EXPECT_NEAR(pusher->GetTransform().GetPosition().x, -0.1f, 1e-5f) << "kinematic goes where it is put";
    kinematic->SetKinematic(false);
    const float y = pusher->GetTransform().GetPosition().y;
    f.Step(5);
    EXPECT_LT(pusher->GetTransform().GetPosition().y, y) << "falls once dynamic";
}

// Gravity belongs to each world's physics: two worlds in one process pull differently, and
// a change reaches bodies already falling at the next step.
TEST(PhysicsRigidBody, GravityIsPerWorldAndChangesAtTheNextStep) {
    PhysicsFixture moon;
    EXPECT_EQ(eng::Physics::GetGravity(), eng::PhysicsWorld::kDefaultGravity);
    ASSERT_TRUE(eng::Physics::SetGravity({0, -1.62f, 0}));
    eng::GameObject* rock = Object("Rock", {});
    Sphere(*rock, 0.5f);
    eng::RigidBody* rockBody = Body(*rock);

    PhysicsFixture earth;  // now current
    eng::GameObject* ball = Object("Ball", {});
    Sphere(*ball, 0.5f);
    eng::RigidBody* ballBody = Body(*ball);
    EXPECT_EQ(eng::Physics::GetGravity(), eng::PhysicsWorld::kDefaultGravity) << "a new world starts at the default";

    moon.Step();
    earth.Step();
    EXPECT_NEAR(rockBody->GetVelocity().y, -1.62f * kDt, 1e-4f);
    EXPECT_NEAR(ballBody->GetVelocity().y, -kG * kDt, 1e-4f);

    earth.physics.SetGravity({2, 0, 0});
    earth.Step();
    EXPECT_NEAR(ballBody->GetVelocity().x, 2 * kDt, 1e-4f);
    EXPECT_NEAR(ballBody->GetVelocity().y, -kG * kDt, 1e-4f) << "no more pull downwards";
}

TEST(PhysicsRigidBody, SettingGravityWithoutPhysicsFails) {
    eng::World world;
    EXPECT_FALSE(eng::Physics::SetGravity({0, -1, 0}));
    EXPECT_EQ(eng::Physics::GetGravity(), eng::PhysicsWorld::kDefaultGravity);
}

}  // namespace
