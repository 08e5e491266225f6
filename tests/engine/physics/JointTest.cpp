// Joints on Bullet constraints: a chain hung from a kinematic anchor stays joined while it
// swings, rebuilding a body keeps its joints, and a body that leaves the simulation (disabled,
// destroyed) takes its joints' constraints with it — the rest falls free, and nothing of the
// constraint outlives the bodies it held.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/Joint.h"
#include "engine/physics/JointSet.h"
#include "tests/engine/physics/PhysicsScene.h"

using namespace phys;

namespace {

struct Chain : PhysicsFixture {
    eng::GameObject* top = Object("Anchor", {0, 5, 0});
    eng::GameObject* upper = Object("Upper", {0, 4, 0});
    eng::GameObject* lower = Object("Lower", {0, 3, 0});
    eng::CharacterJoint* shoulder = nullptr;
    eng::HingeJoint* elbow = nullptr;

    Chain() {
        Box(*top, {0.3f, 0.3f, 0.3f});
        auto* anchor = Body(*top, true);
        for (eng::GameObject* link : {upper, lower}) {
            Box(*link, {0.2f, 1.f, 0.2f});
            Body(*link)->SetMass(2.f);
        }
        shoulder = upper->AddComponent<eng::CharacterJoint>();
        shoulder->connectedBody = anchor;
        shoulder->anchor = {0, 0.5f, 0};
        shoulder->axis = {0, -1, 0};
        shoulder->SetSwingLimit(80.f);
        elbow = lower->AddComponent<eng::HingeJoint>();
        elbow->connectedBody = upper->GetComponent<eng::RigidBody>();
        elbow->anchor = {0, 0.5f, 0};
        elbow->axis = {0, 0, 1};
        elbow->SetLowLimit(-90.f);
        elbow->SetHighLimit(90.f);
    }
    // How far each joint's two sides have drifted apart.
    float ShoulderGap() const {
        return (upper->GetTransform().TransformPoint({0, 0.5f, 0}) - Vector3{0, 4.5f, 0}).Magnitude();
    }
    float ElbowGap() const {
        return (lower->GetTransform().TransformPoint({0, 0.5f, 0}) -
                upper->GetTransform().TransformPoint({0, -0.5f, 0}))
            .Magnitude();
    }
};

TEST(JointTest, AChainHangsFromItsAnchorAndStaysJoinedWhileItSwings) {
    Chain chain;
    chain.Step();
    EXPECT_EQ(chain.physics.Joints().HoldingCount(), 2u);
    chain.lower->GetComponent<eng::RigidBody>()->SetVelocity({4, 0, 0});
    float worst = 0.f;
    for (int i = 0; i < 200; ++i) {
        chain.Step();
        worst = std::max({worst, chain.ShoulderGap(), chain.ElbowGap()});
    }
    EXPECT_LT(worst, 0.08f);
    EXPECT_GT(chain.lower->GetTransform().GetPosition().y, 2.5f) << "held up, not fallen";
    EXPECT_LT(chain.lower->GetTransform().GetPosition().y, chain.upper->GetTransform().GetPosition().y)
        << "hangs";

    // Rebuilding a body (kinematic and back, as ragdolls switch) keeps its joints; one between
    // two kinematic bodies rests until one of them turns dynamic.
    auto* body = chain.upper->GetComponent<eng::RigidBody>();
    body->SetKinematic(true);
    chain.Step();
    EXPECT_EQ(chain.physics.Joints().HoldingCount(), 1u) << "the shoulder rests, the elbow holds";
    body->SetKinematic(false);
    chain.Step(50);
    EXPECT_EQ(chain.physics.Joints().HoldingCount(), 2u);
    EXPECT_LT(chain.ShoulderGap(), 0.08f);
}

TEST(JointTest, ABodyLeavingTakesItsJointsAlong) {
    Chain chain;
    chain.Step(10);
    chain.upper->SetActive(false);  // both joints hold the upper link
    chain.Step();
    EXPECT_EQ(chain.physics.Joints().HoldingCount(), 0u);
    chain.upper->SetActive(true);
    chain.Step();
    EXPECT_EQ(chain.physics.Joints().HoldingCount(), 2u);

    eng::Object::Destroy(chain.top);
    chain.Step(60);
    EXPECT_EQ(chain.physics.Joints().HoldingCount(), 1u) << "the elbow still joins the links";
    EXPECT_LT(chain.upper->GetTransform().GetPosition().y, 0.f) << "the shoulder let go for good";
    EXPECT_LT(chain.ElbowGap(), 0.08f);

    eng::Object::Destroy(chain.upper);
    chain.Step(2);
    EXPECT_EQ(chain.physics.Joints().HoldingCount(), 0u);
    EXPECT_EQ(chain.physics.Joints().Count(), 1u) << "the elbow stays, inert";
}

TEST(JointTest, WithoutAConnectedBodyAJointHoldsOnToTheWorld) {
    PhysicsFixture f;
    eng::GameObject* bob = Object("Bob", {2, 3, 0});
    Box(*bob, {0.2f, 0.2f, 0.2f});
    Body(*bob);
    auto* hinge = bob->AddComponent<eng::HingeJoint>();
    hinge->anchor = {-2, 0, 0};  // a pendulum on an axle at (0, 3, 0)
    hinge->axis = {0, 0, 1};
    float lowest = 3.f, worst = 0.f, sideways = 0.f;
    for (int i = 0; i < 100; ++i) {
        f.Step();
        const Vector3 p = bob->GetTransform().GetPosition();
        lowest = std::min(lowest, p.y);
        worst = std::max(worst, std::fabs((p - Vector3{0, 3, 0}).Magnitude() - 2.f));
        sideways = std::max(sideways, std::fabs(p.z));
    }
    EXPECT_LT(worst, 0.08f);
    EXPECT_LT(lowest, 1.1f) << "it swung down through the bottom";
    EXPECT_LT(sideways, 0.01f) << "about the axle only";
}

}  // namespace
