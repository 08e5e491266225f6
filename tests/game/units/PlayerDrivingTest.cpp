// The player's car driving from the touch stick: it faces the stick at once, its speed follows
// the response curve, the reward factor and the physics step, and after a release it coasts to
// a stop without reversing.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "tests/game/units/ChariotFixture.h"

namespace KorvaneTest {
namespace {

class DrivingTest : public ChariotTest {
protected:
    DrivingTest() {
        car = ShowPlayer();
        body = car ? car->CachedCollider()->AttachedRigidBody() : nullptr;
        touch->tmMoveCurve = eng::Curve::Linear(0.f, 0.f, 1.f, 1.f);
    }
    /// One physics step's worth of driving, read before the simulation moves anything.
    Vector3 Drive(eng::Vector2 stick) {
        touch->moveForward = stick;
        car->FixedUpdate();
        return body->GetVelocity();
    }
    float Speed() const { return car->GetPlayerData()->Speed(); }

    PlayerChariot* car = nullptr;
    eng::RigidBody* body = nullptr;
};

TEST_F(DrivingTest, CarFacesTheStickAndSpeedFollowsTheCurve) {
    ASSERT_TRUE(car && body);
    touch->tmAdditionnalRotation = 15.f;
    struct Case {
        eng::Vector2 stick;
        float yaw;         // degrees, before the extra rotation
        float curveAt;     // where the linear curve is read
        float factor;      // the reward speed factor given
        float usedFactor;  // the factor the car drives with
    };
    for (const Case& c : {Case{{0.f, 1.f}, 0.f, 1.f, 1.f, 1.f}, Case{{1.f, 0.f}, 90.f, 1.f, 1.f, 1.f},
                          Case{{0.5f, 0.f}, 90.f, 0.75f, 1.f, 1.f}, Case{{0.f, -0.8f}, 180.f, 1.f, 2.f, 2.f},
                          Case{{-0.3f, 0.3f}, -45.f, 0.6742641f, 0.02f, 0.1f}}) {
        speedFactor = c.factor;
        const Vector3 v = Drive(c.stick);
        const float yaw = (c.yaw + 15.f) * eng::math::Deg2Rad;
        const Vector3 forward{std::sin(yaw), 0.f, std::cos(yaw)};
        const Vector3 facing = car->GetTransform().Forward();
        EXPECT_NEAR(facing.x, forward.x, 1e-4f) << c.yaw;
        EXPECT_NEAR(facing.y, 0.f, 1e-4f) << c.yaw;
        EXPECT_NEAR(facing.z, forward.z, 1e-4f) << c.yaw;
        const float expected = c.curveAt * Speed() * c.usedFactor * 0.02f * 60.f;
        EXPECT_NEAR(v.x, forward.x * expected, 1e-4f) << c.yaw;
        EXPECT_NEAR(v.y, 0.f, 1e-6f) << c.yaw;
        EXPECT_NEAR(v.z, forward.z * expected, 1e-4f) << c.yaw;
    }
    EXPECT_EQ(startControls, 5);
    EXPECT_EQ(engineStops, 0);
}

TEST_F(DrivingTest, ReleasedCarCoastsToAStopWithoutReversing) {
    ASSERT_TRUE(car && body);
    const Vector3 start = Drive({0.f, 1.f});
    const Vector3 first = Drive({0.f, 0.f});
    EXPECT_NEAR(first.z, start.z * (1.f - 0.02f * 1.5f), 1e-5f);
    EXPECT_EQ(engineStops, 1);

    float last = first.z;
    for (int i = 0; i < 300; ++i) {
        Step();
        const Vector3 v = body->GetVelocity();
        EXPECT_GE(v.z, 0.f);
        EXPECT_LE(v.z, last + 1e-6f);
        last = v.z;
    }
    EXPECT_LT(last, start.z * 0.01f);
    // The car rolled forward as it slowed.
    EXPECT_GT(car->GetTransform().GetPosition().z, 1.f);
}

TEST_F(DrivingTest, AStepLongerThanTheCoastStopsTheCarInsteadOfReversingIt) {
    ASSERT_TRUE(car && body);
    Drive({0.f, 1.f});
    eng::Time::SetFixedDeltaTime(1.f);
    const Vector3 v = Drive({0.f, 0.f});
    eng::Time::SetFixedDeltaTime(0.02f);
    EXPECT_EQ(v.z, 0.f);
}

}  // namespace
}  // namespace KorvaneTest
