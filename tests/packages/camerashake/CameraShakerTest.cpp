/*
 * Runs a camera shaker in a small world stepped at 60 frames per second and checks the offsets it
 * reports, the pose it leaves on the camera and the life of its handles. Tests build a Rig, start
 * shakes through its shaker and move time on with Frames, then read offsets and fades. The Rig's
 * seed goes into the world, which is how two runs can be made to match or differ.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "packages/camerashake/CameraShakeSystem.h"
#include "packages/camerashake/CameraShaker.h"

using pkg::CameraShaker;

namespace {

constexpr float kDt = 1.f / 60.f;

// The world is built in the initializer list, so it exists before the body creates the camera;
// rest is set by its own initializer in time for the first pose.
struct Rig {
    explicit Rig(std::uint64_t seed, bool withSystem = true) : world(eng::World::Config{.seed = seed}) {
        // Left out in one run of the one-shot test, where the shaker must behave the same without
        // this system.
        if (withSystem) world.AddSystem<pkg::CameraShakeSystem>();
        camera = eng::GameObject::Create("Main Camera");
        camera->GetTransform().SetLocalPosition(rest);
        shaker = camera->AddComponent<CameraShaker>();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kDt);
    }
    eng::Transform& T() { return camera->GetTransform(); }

    eng::World world;
    eng::Vector3 rest{0, 2, -5};
    eng::GameObject* camera = nullptr;
    CameraShaker* shaker = nullptr;
};

std::vector<eng::Vector3> Offsets(std::uint64_t seed, int frames) {
    Rig rig(seed);
    // Fades in over 0.1 s (6 frames) and out over 1 s (60 frames), so the 30 samples taken below
    // all fall inside the shake.
    rig.shaker->Start(1.f, 6.f, 0.1f, 1.f);
    std::vector<eng::Vector3> out;
    for (int i = 0; i < frames; ++i) {
        rig.Frames(1);
        out.push_back(rig.shaker->PositionOffset());
    }
    return out;
}

}  // namespace

TEST(CameraShaker, InstanceFollowsTheShakersLife) {
    EXPECT_EQ(CameraShaker::Instance(), nullptr);
    {
        Rig rig(1);
        EXPECT_EQ(CameraShaker::Instance(), rig.shaker);
        eng::Object::Destroy(rig.camera);
        // The instance is checked after a step, so the test does not demand that Destroy takes
        // effect at once.
        rig.Frames(1);
        EXPECT_EQ(CameraShaker::Instance(), nullptr);
    }
    EXPECT_EQ(CameraShaker::Instance(), nullptr);
}

TEST(CameraShaker, WithoutShakesOffsetsAreZeroAndThePoseIsLeftAlone) {
    Rig rig(1);
    rig.Frames(5);
    EXPECT_EQ(rig.shaker->PositionOffset(), eng::Vector3::Zero());
    EXPECT_EQ(rig.shaker->RotationOffset(), eng::Vector3::Zero());
    rig.T().SetLocalPosition({3, 3, 3});  // a rig moving the idle camera keeps its pose
    rig.Frames(3);
    EXPECT_EQ(rig.T().GetLocalPosition(), (eng::Vector3{3, 3, 3}));
}

class CameraShakerOneShot : public ::testing::TestWithParam<bool> {};

TEST_P(CameraShakerOneShot, StaysWithinItsMagnitudeFadesOutAndRestoresThePose) {
    Rig rig(42, GetParam());
    const float magnitude = 2.f;
    const pkg::ShakeHandle shake = rig.shaker->Start(magnitude, 8.f, 0.2f, 0.5f);
    eng::Vector3 maxPos, maxRot;
    float peakFade = 0.f;
    // Stops one frame short of the end so the shake is still unfinished in every pass. The two
    // frames after the loop reach frame 43, which leaves one spare for rounding in the summed time
    // steps.
    for (int frame = 1; frame <= 41; ++frame) {  // 0.2 s in + 0.5 s out = 42 frames
        rig.Frames(1);
        const eng::Vector3 p = rig.shaker->PositionOffset();
        const eng::Vector3 r = rig.shaker->RotationOffset();
        maxPos = eng::Vector3::Max(maxPos, {std::fabs(p.x), std::fabs(p.y), std::fabs(p.z)});
        maxRot = eng::Vector3::Max(maxRot, {std::fabs(r.x), std::fabs(r.y), std::fabs(r.z)});
        peakFade = std::max(peakFade, shake.Fade());
        const eng::Vector3 posed = rig.T().GetLocalPosition();
        EXPECT_NEAR(posed.x, rig.rest.x + p.x, 1e-5f);
        EXPECT_NEAR(posed.y, rig.rest.y + p.y, 1e-5f);
        EXPECT_NEAR(posed.z, rig.rest.z + p.z, 1e-5f);
        if (frame == 6) {
            EXPECT_NEAR(shake.Fade(), 0.5f, 1e-4f);  // half-way through the fade-in
        }
        ASSERT_FALSE(shake.IsFinished()) << "frame " << frame;
    }
    for (float m : {maxPos.x, maxPos.y, maxPos.z}) {
        // With magnitude 2 the limit is 0.3 units per axis. The lower bound shows that each axis
        // really moved.
        EXPECT_LE(m, magnitude * 0.15f);
        EXPECT_GT(m, 0.01f);
    }
    for (float m : {maxRot.x, maxRot.y, maxRot.z}) {
        EXPECT_LE(m, magnitude * 1.f);
        EXPECT_GT(m, 0.05f);
    }
    EXPECT_FLOAT_EQ(peakFade, 1.f);

    rig.Frames(2);
    EXPECT_TRUE(shake.IsFinished());
    EXPECT_EQ(rig.shaker->ActiveShakeCount(), 0);
    EXPECT_EQ(rig.shaker->PositionOffset(), eng::Vector3::Zero());
    EXPECT_EQ(rig.T().GetLocalPosition(), rig.rest);
    EXPECT_EQ(rig.T().GetLocalRotation(), eng::Quaternion::Identity());
}

INSTANTIATE_TEST_SUITE_P(StepsInTweenPhaseOrLateUpdate, CameraShakerOneShot, ::testing::Bool());

TEST(CameraShaker, SustainedShakeHoldsUntilItsHandleFadesItOut) {
    Rig rig(3);
    const pkg::ShakeHandle shake = rig.shaker->StartSustained(1.f, 5.f, 0.f);
    rig.Frames(180);
    EXPECT_FALSE(shake.IsFinished());
    EXPECT_EQ(shake.Fade(), 1.f);
    shake.FadeOut(0.5f);
    // 0.5 s is 30 frames; the extra one absorbs rounding.
    rig.Frames(31);
    EXPECT_TRUE(shake.IsFinished());
    EXPECT_EQ(rig.T().GetLocalPosition(), rig.rest);
    shake.FadeOut(1.f);  // dead handle: nothing happens
    EXPECT_EQ(rig.shaker->ActiveShakeCount(), 0);
}

TEST(CameraShaker, TheWorldSeedDecidesTheShake) {
    // Each call builds its own world, so equality means that nothing carries over between runs.
    EXPECT_EQ(Offsets(7, 30), Offsets(7, 30));
    EXPECT_NE(Offsets(7, 30), Offsets(8, 30));
}
