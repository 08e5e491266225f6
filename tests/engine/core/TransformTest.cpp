/*
 * Checks how transforms convert between local and world space, and how changes to a parent reach
 * its children. Each test sets up its own World before creating objects, since Create is not told
 * which world to use. Positions and Euler angles are compared component by component. Rotations
 * are compared by the absolute dot product of their quaternions, because q and -q describe the
 * same rotation.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace {

// The tolerance is absolute, so angles a full turn apart, such as 0 and 360, count as different.
void ExpectNear(eng::Vector3 a, eng::Vector3 b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// The values in the case list below are positional: parent position, Euler angles and scale, then
// the child's world position and Euler angles.
struct PoseCase {
    eng::Vector3 parentPosition, parentEuler, parentScale, childWorldPosition, childWorldEuler;
};

class TransformPose : public ::testing::TestWithParam<PoseCase> {};

}  // namespace

// World pose set on a child reads back the same, and survives re-parenting both ways.
TEST_P(TransformPose, WorldPoseRoundTripsThroughParenting) {
    const PoseCase& c = GetParam();
    eng::World world;
    auto* parent = eng::GameObject::Create("Parent");
    auto* child = eng::GameObject::Create("Child");
    parent->GetTransform().SetPosition(c.parentPosition);
    parent->GetTransform().SetEulerAngles(c.parentEuler);
    parent->GetTransform().SetLocalScale(c.parentScale);
    eng::Transform& t = child->GetTransform();
    t.SetPosition(c.childWorldPosition);
    t.SetEulerAngles(c.childWorldEuler);
    // Taken while the child has no parent, as the reference for both later comparisons.
    const eng::Quaternion rotation = t.GetRotation();

    t.SetParent(&parent->GetTransform());  // keeps the world pose
    ExpectNear(t.GetPosition(), c.childWorldPosition);
    // The dot product is the cosine of half the angle between the rotations, so this bound allows
    // about half a degree.
    EXPECT_GT(std::abs(eng::Quaternion::Dot(t.GetRotation(), rotation)), 1.f - 1e-5f);
    // With the parent at (5, 0, -2) and yaw 90, world point (1, 2, 3) has local position (-5, 2,
    // -4). The two checks map it in both directions.
    ExpectNear(parent->GetTransform().TransformPoint(t.GetLocalPosition()), c.childWorldPosition);
    ExpectNear(parent->GetTransform().InverseTransformPoint(c.childWorldPosition), t.GetLocalPosition());

    t.SetParent(nullptr);
    ExpectNear(t.GetPosition(), c.childWorldPosition);
    ExpectNear(t.GetLocalPosition(), c.childWorldPosition);
    EXPECT_GT(std::abs(eng::Quaternion::Dot(t.GetRotation(), rotation)), 1.f - 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Cases, TransformPose,
                         ::testing::Values(PoseCase{{0, 0, 0}, {0, 0, 0}, {1, 1, 1}, {1, 2, 3}, {0, 0, 0}},
                                           PoseCase{{5, 0, -2}, {0, 90, 0}, {1, 1, 1}, {1, 2, 3}, {10, 20, 30}},
                                           PoseCase{{-3, 1, 4}, {30, 45, 60}, {2, 2, 2}, {0, 0, 7}, {0, 270, 0}},
                                           PoseCase{{1, 1, 1}, {350, 10, 180}, {0.5f, 0.5f, 0.5f}, {-4, 3, 2},
                                                    {89, 0, 0}}),
                         [](const ::testing::TestParamInfo<PoseCase>& param) {
                             // The index keeps the names unique, as googletest requires, and they
                             // hold only letters and digits.
                             return "Case" + std::to_string(param.index);
                         });

TEST(Transform, AxesFollowTheConventions) {
    eng::World world;
    eng::Transform& t = eng::GameObject::Create("T")->GetTransform();
    t.SetEulerAngles({0, 90, 0});  // a positive yaw turns +Z toward +X
    ExpectNear(t.Forward(), {1, 0, 0});
    t.SetEulerAngles({90, 0, 0});  // a positive pitch looks down
    ExpectNear(t.Forward(), {0, -1, 0});
    t.SetEulerAngles({0, 0, 0});
    t.Rotate({0, 1, 0});  // in its own space, like the 1 degree a frame sweep
    ExpectNear(t.GetEulerAngles(), {0, 1, 0});
    t.SetForward({0, 0, -1});
    ExpectNear(t.GetEulerAngles(), {0, 180, 0});
    t.SetPosition({0, 0, 0});
    // From the origin the target lies equally far along X and Z, hence yaw 45. The position must
    // be set first, since the direction depends on it.
    t.LookAt({3, 0, 3});
    ExpectNear(t.GetEulerAngles(), {0, 45, 0});
    t.Translate({0, 0, 1});  // self space: along its forward
    ExpectNear(t.GetPosition(), {0.70710678f, 0, 0.70710678f});
    t.Translate({0, 1, 0}, eng::Space::World);
    ExpectNear(t.GetPosition(), {0.70710678f, 1, 0.70710678f});
}

TEST(Transform, ChildrenMoveWithTheirParentAndKeepSiblingOrder) {
    eng::World world;
    auto* parent = eng::GameObject::Create("Parent");
    auto* a = eng::GameObject::Create("A", &parent->GetTransform());
    auto* b = eng::GameObject::Create("B", &parent->GetTransform());
    auto* c = eng::GameObject::Create("C", &parent->GetTransform());
    b->GetTransform().SetLocalPosition({0, 0, 1});
    parent->GetTransform().SetEulerAngles({0, 90, 0});
    parent->GetTransform().SetPosition({10, 0, 0});
    // Yaw 90 turns the local offset (0, 0, 1) into (1, 0, 0), which is added to the parent's (10,
    // 0, 0).
    ExpectNear(b->GetTransform().GetPosition(), {11, 0, 0});
    ExpectNear(b->GetTransform().InverseTransformDirection({1, 0, 0}), {0, 0, 1});

    c->GetTransform().SetSiblingIndex(0);
    EXPECT_EQ(parent->GetTransform().GetChild(0), &c->GetTransform());
    EXPECT_EQ(parent->GetTransform().GetChild(1), &a->GetTransform());
    EXPECT_EQ(b->GetTransform().GetSiblingIndex(), 2);

    // Moving under a new parent appends as the last child; refusing a cycle keeps the tree intact.
    a->GetTransform().SetParent(&b->GetTransform(), false);
    // With false the local position is kept. Keeping the world position instead would give z = -1,
    // as A is at (10, 0, 0) and B at (11, 0, 0).
    EXPECT_EQ(a->GetTransform().GetLocalPosition().z, 0.f);
    // A now hangs below B, which hangs below this parent, so the request would close a loop and
    // must leave the parent a root with C and B.
    parent->GetTransform().SetParent(&a->GetTransform());
    EXPECT_EQ(parent->GetTransform().GetParent(), nullptr);
    EXPECT_EQ(parent->GetTransform().ChildCount(), 2);
}

TEST(Transform, ParentingUnderAnInactiveObjectDeactivates) {
    eng::World world;
    auto* off = eng::GameObject::Create("Off");
    off->SetActive(false);
    auto* go = eng::GameObject::Create("Go");
    EXPECT_TRUE(go->ActiveInHierarchy());
    go->GetTransform().SetParent(&off->GetTransform());
    // Only the effective state changes; the object's own flag stays set.
    EXPECT_FALSE(go->ActiveInHierarchy());
    EXPECT_TRUE(go->ActiveSelf());
}

TEST(Transform, WorldRotationFollowsEveryChangeUpTheChain) {
    eng::World world;
    auto* grand = eng::GameObject::Create("Grand");
    auto* parent = eng::GameObject::Create("Parent");
    auto* child = eng::GameObject::Create("Child");
    auto* other = eng::GameObject::Create("Other");
    parent->GetTransform().SetParent(&grand->GetTransform());
    child->GetTransform().SetParent(&parent->GetTransform());
    parent->GetTransform().SetLocalEulerAngles({0, 30, 0});
    child->GetTransform().SetLocalEulerAngles({10, 0, 0});
    other->GetTransform().SetEulerAngles({0, 0, 45});
    const eng::Transform& t = child->GetTransform();
    // Rebuilds the expected world rotation from the top down, with above standing for everything
    // over the parent. Local rotations are read at each call, so the lambda fits every step below.
    const auto expectRotation = [&](eng::Quaternion above) {
        const eng::Quaternion want = above * parent->GetTransform().GetLocalRotation() * t.GetLocalRotation();
        EXPECT_GT(std::abs(eng::Quaternion::Dot(t.GetRotation(), want)), 1.f - 1e-5f);
    };
    expectRotation(eng::Quaternion::Identity());  // read once, so a stale value would show below
    grand->GetTransform().SetEulerAngles({0, 90, 0});
    expectRotation(eng::Quaternion::Euler({0, 90, 0}));
    // Moves the middle of the chain, not the child itself; the child must still drop the old
    // grandparent's yaw and take on the new roll.
    parent->GetTransform().SetParent(&other->GetTransform(), false);
    expectRotation(eng::Quaternion::Euler({0, 0, 45}));
    other->GetTransform().Rotate({0, 20, 0});
    expectRotation(other->GetTransform().GetRotation());
    parent->GetTransform().SetParent(nullptr, false);
    expectRotation(eng::Quaternion::Identity());
}
