/*
 * Checks how tweens run, repeat, finish and stop, and what their handles do once a tween is over.
 * Value tweens read and write a variable through two lambdas, transform tweens move or turn a game
 * object, and stepping the world advances both. Frames of a quarter second and linear easing let
 * the expected values be worked out by hand. Other tests cover destroyed targets, the time scale,
 * callbacks that change tweens, and handles without a live tween system.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "packages/tween/Tweens.h"

using pkg::Ease;
using pkg::LoopMode;
using pkg::Tween;
using pkg::Tweens;

namespace {

class TweenTest : public ::testing::Test {
protected:
    eng::World world;
    // Declared after world, which must exist first. The Tweens calls are given no system, so this
    // one has to be in place before a test makes a tween.
    pkg::TweenSystem& tweens = world.AddSystem<pkg::TweenSystem>();

    /// Frames of 0.25 s: exact in binary, so cycle boundaries land exactly.
    void Frames(int n, float dt = 0.25f) {
        for (int i = 0; i < n; ++i) world.Step(dt);
    }

    // The lambdas hold a reference to value, so the variable must live for as long as the tween
    // can still step.
    Tween FloatTween(float& value, float end, float duration) {
        return Tweens::To<float>([&value] { return value; }, [&value](float v) { value = v; }, end, duration);
    }
};

void ExpectNear(eng::Vector3 a, eng::Vector3 b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

}  // namespace

TEST_F(TweenTest, CompletionRunsOnceAtTheEndValue) {
    float x = 0.f;
    int done = 0, steps = 0;
    const Tween t = FloatTween(x, 10.f, 1.f).WithEase(Ease::Linear).WhenDone([&] { ++done; }).EachStep([&] { ++steps; });
    Frames(2);
    // Two frames are 0.5 s of a 1 s tween, half-way to 10.
    EXPECT_FLOAT_EQ(x, 5.f);
    EXPECT_FALSE(t.IsFinished());
    EXPECT_EQ(done, 0);
    Frames(2);
    EXPECT_FLOAT_EQ(x, 10.f);
    EXPECT_TRUE(t.IsFinished());
    EXPECT_EQ(done, 1);
    EXPECT_EQ(steps, 4);
    // Frames past the end show that neither callback runs again.
    Frames(3);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(steps, 4);
    EXPECT_EQ(tweens.RunningCount(), 0u);
}

TEST_F(TweenTest, FinishJumpsToTheEndAndRunsTheCompletionOnce) {
    auto* go = eng::GameObject::Create("Box");
    int done = 0;
    const Tween move = Tweens::Move(go->GetTransform(), {4, 0, 0}, 2.f).WhenDone([&] { ++done; });
    Frames(1);
    // No ease is set on this tween, so the check is just that it has not arrived yet.
    EXPECT_LT(go->GetTransform().GetPosition().x, 4.f);
    move.Finish();
    EXPECT_EQ(go->GetTransform().GetPosition(), (eng::Vector3{4, 0, 0}));
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(move.IsFinished());
    // A second Finish on an ended tween must not run the completion again.
    move.Finish();
    Frames(4);
    EXPECT_EQ(done, 1);

    // A back-and-forth tween of an even cycle count ends where it began.
    float x = 1.f;
    int pingDone = 0;
    const Tween ping = FloatTween(x, 9.f, 1.f).Repeat(12, LoopMode::PingPong).WhenDone([&] { ++pingDone; });
    Frames(1);
    ping.Finish();
    EXPECT_FLOAT_EQ(x, 1.f);
    EXPECT_EQ(pingDone, 1);
}

TEST_F(TweenTest, CancelStopsWhereItIsWithoutTheCompletion) {
    float x = 0.f;
    int done = 0;
    const Tween t = FloatTween(x, 8.f, 1.f).WithEase(Ease::Linear).WhenDone([&] { ++done; });
    Frames(1);
    t.Cancel();
    Frames(6);
    // One frame covers a quarter of the way to 8, and the six frames after the cancel leave x at
    // 2.
    EXPECT_FLOAT_EQ(x, 2.f);
    EXPECT_EQ(done, 0);
    EXPECT_TRUE(t.IsFinished());

    // CancelAll on a game object reaches the tweens on its transform, and only those.
    auto* a = eng::GameObject::Create("A");
    auto* b = eng::GameObject::Create("B");
    const Tween moveA = Tweens::Move(a->GetTransform(), {1, 0, 0}, 1.f).WhenDone([&] { ++done; });
    const Tween turnA = Tweens::Rotate(a->GetTransform(), {0, 90, 0}, 1.f).WhenDone([&] { ++done; });
    const Tween moveB = Tweens::Move(b->GetTransform(), {1, 0, 0}, 1.f);
    // Takes effect at once: the handles of A's tweens report finished before another frame runs.
    Tweens::CancelAll(a);
    EXPECT_TRUE(moveA.IsFinished());
    EXPECT_TRUE(turnA.IsFinished());
    EXPECT_FALSE(moveB.IsFinished());
    Frames(5);
    // The tween on B has no completion, so this count speaks for the two cancelled ones.
    EXPECT_EQ(done, 0);
    EXPECT_EQ(a->GetTransform().GetPosition(), eng::Vector3::Zero());
}

TEST_F(TweenTest, LoopModesFollowTheirValueTables) {
    struct Case {
        LoopMode mode;
        std::vector<float> values;  // after each 0.25 s frame; 4 cycles of 1 s from 0 to 8, linear
    };
    // A frame adds 0.25 · 8 = 2. No cycle follows the fourth, so the Restart row ends on 8 where
    // the earlier boundaries show 0.
    const Case cases[] = {
        // At an exact cycle boundary a restarting tween already shows the next cycle's start.
        {LoopMode::Restart, {2, 4, 6, 0, 2, 4, 6, 0, 2, 4, 6, 0, 2, 4, 6, 8}},
        {LoopMode::PingPong, {2, 4, 6, 8, 6, 4, 2, 0, 2, 4, 6, 8, 6, 4, 2, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode == LoopMode::Restart ? "Restart" : "PingPong");
        float x = 0.f;
        int done = 0;
        const Tween t = FloatTween(x, 8.f, 1.f).WithEase(Ease::Linear).Repeat(4, c.mode).WhenDone([&] { ++done; });
        for (std::size_t i = 0; i < c.values.size(); ++i) {
            Frames(1);
            EXPECT_FLOAT_EQ(x, c.values[i]) << "frame " << i + 1;
            EXPECT_EQ(t.IsFinished(), i + 1 == c.values.size()) << "frame " << i + 1;
        }
        EXPECT_EQ(done, 1);
    }

    // Forever keeps going back and forth.
    float y = 0.f;
    const Tween forever = FloatTween(y, 8.f, 1.f).WithEase(Ease::Linear).Repeat(-1, LoopMode::PingPong);
    Frames(4 * 41 + 2);  // 41 cycles and a half: half-way back
    // After an odd number of cycles y stands at 8, so another half cycle brings it down to 4.
    EXPECT_FLOAT_EQ(y, 4.f);
    EXPECT_FALSE(forever.IsFinished());
}

TEST_F(TweenTest, TransformTweensBlendTowardTheirGoals) {
    auto* go = eng::GameObject::Create("Turret");
    eng::Transform& t = go->GetTransform();

    Tweens::Rotate(t, {0, 90, 0}, 1.f).WithEase(Ease::Linear);
    Frames(2);
    EXPECT_NEAR(t.GetEulerAngles().y, 45.f, 1e-3f);
    Frames(2);
    EXPECT_NEAR(t.GetEulerAngles().y, 90.f, 1e-3f);

    // The Euler path makes a full spin; the shortest arc to 360 degrees would not move at all.
    t.SetLocalRotation(eng::Quaternion::Identity());
    Tweens::LocalRotate(t, {0, 360, 0}, 1.f, pkg::RotateMode::Euler).WithEase(Ease::Linear);
    Frames(1);
    EXPECT_NEAR(t.GetLocalEulerAngles().y, 90.f, 1e-3f);
    Frames(1);
    EXPECT_NEAR(t.GetLocalEulerAngles().y, 180.f, 1e-3f);
    // Runs the spin to its end, so that it no longer writes the rotation when LookAt is checked.
    Frames(2);

    t.SetPosition({0, 0, 0});
    // Finish applies the goal without a frame. From the origin, the point (5, 0, 5) lies in the
    // direction (1, 0, 1).
    Tweens::LookAt(t, {5, 0, 5}, 0.5f).Finish();
    ExpectNear(t.Forward(), eng::Vector3{1, 0, 1}.Normalized());

    eng::Vector3 v;
    Tweens::To<eng::Vector3>([&] { return v; }, [&](eng::Vector3 x) { v = x; }, {2, 4, 6}, 1.f).WithEase(Ease::Linear);
    Frames(2);
    ExpectNear(v, {1, 2, 3});
}

TEST_F(TweenTest, DestroyedTargetEndsItsTweensQuietly) {
    auto* go = eng::GameObject::Create("Crate");
    float alpha = 1.f;
    int done = 0, steps = 0;
    const Tween move = Tweens::Move(go->GetTransform(), {10, 0, 0}, 1.f).WhenDone([&] { ++done; });
    // The lambdas know nothing of the crate; passing go is what ties this tween's life to it.
    const Tween fade = Tweens::Fade([&] { return alpha; }, [&](float a) { alpha = a; }, 0.f, 1.f, go)
                           .WhenDone([&] { ++done; })
                           .EachStep([&] { ++steps; });
    Frames(1);
    eng::Object::Destroy(go);
    Frames(1);  // destroyed at the end of this frame
    // The fade may still step in the frame that destroys the crate, so the values to compare with
    // are taken after that frame.
    const float alphaAtDeath = alpha;
    const int stepsAtDeath = steps;
    Frames(1);
    EXPECT_TRUE(move.IsFinished());
    EXPECT_TRUE(fade.IsFinished());
    // With its target gone, Finish must neither set alpha to 0 nor run the completion.
    fade.Finish();
    Frames(4);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(steps, stepsAtDeath);
    EXPECT_EQ(alpha, alphaAtDeath);
    EXPECT_EQ(tweens.RunningCount(), 0u);
}

TEST_F(TweenTest, TimeScaleZeroFreezesScaledTweensOnly) {
    float scaled = 0.f, unscaled = 0.f;
    FloatTween(scaled, 4.f, 1.f).WithEase(Ease::Linear);
    FloatTween(unscaled, 4.f, 1.f).WithEase(Ease::Linear).UseUnscaledTime();
    world.Clock().timeScale = 0.f;
    Frames(2);
    EXPECT_EQ(scaled, 0.f);
    EXPECT_FLOAT_EQ(unscaled, 2.f);
    world.Clock().timeScale = 0.5f;
    Frames(2);
    // Two frames at half speed are 0.25 s of scaled time, a quarter of the way to 4. The frozen
    // frames added nothing.
    EXPECT_FLOAT_EQ(scaled, 1.f);
}

TEST_F(TweenTest, DeadHandlesDoNothingEvenAfterTheirSlotIsReused) {
    float x = 0.f, y = 0.f;
    const Tween old = FloatTween(x, 1.f, 0.25f);
    Frames(1);
    ASSERT_TRUE(old.IsFinished());
    int done = 0;
    const Tween fresh = FloatTween(y, 1.f, 1.f).WhenDone([&] { ++done; });  // takes the freed slot
    old.Cancel();
    old.Finish();
    // If the old handle reached the new tween, this would replace or join its completion, and done
    // would not end at 1.
    old.WhenDone([&] { done += 100; });
    EXPECT_FALSE(fresh.IsFinished());
    Frames(4);
    EXPECT_EQ(done, 1);
    // A handle that was never given a tween counts as finished.
    EXPECT_TRUE(Tween{}.IsFinished());
}

TEST_F(TweenTest, CallbacksMayCancelFinishAndStartTweens) {
    float x = 0.f, y = 0.f;
    Tween self;
    // Captured by reference, so the callback sees the handle assigned here; the first step comes
    // later, in Frames.
    self = FloatTween(x, 10.f, 1.f).WithEase(Ease::Linear).EachStep([&] {
        if (x >= 5.f) self.Cancel();
    });
    // A chain: the second tween starts from the first one's completion, one frame later.
    Tween second;
    FloatTween(y, 1.f, 0.25f).WithEase(Ease::Linear).WhenDone([&] {
        // The new tween starts from y = 1. The next frame is 0.25 of its 0.5 s, which gives 0.5.
        second = FloatTween(y, 0.f, 0.5f).WithEase(Ease::Linear);
    });
    Frames(1);
    EXPECT_FLOAT_EQ(y, 1.f);
    EXPECT_FALSE(second.IsFinished());
    Frames(1);
    EXPECT_FLOAT_EQ(y, 0.5f);
    Frames(6);
    // The cancel comes in the second frame, when x reaches 5, and the later frames leave it there.
    EXPECT_FLOAT_EQ(x, 5.f);
    EXPECT_TRUE(self.IsFinished());
    EXPECT_TRUE(second.IsFinished());
    EXPECT_EQ(tweens.RunningCount(), 0u);
}

TEST(TweenHandle, OutlivesItsWorld) {
    Tween handle;
    // Declared outside the block, so the variable the lambdas refer to outlives the world and its
    // tweens.
    float x = 0.f;
    {
        eng::World world;
        world.AddSystem<pkg::TweenSystem>();
        handle = Tweens::To<float>([&] { return x; }, [&](float v) { x = v; }, 1.f, 1.f);
        world.Step(0.25f);
        EXPECT_FALSE(handle.IsFinished());
    }
    // The handle must notice that its system is gone, and the two calls below must then do
    // nothing.
    EXPECT_TRUE(handle.IsFinished());
    handle.Finish();
    handle.Cancel();
}

TEST(TweenHandle, WorldWithoutTweenSystemYieldsADeadHandle) {
    eng::World world;
    float x = 0.f;
    const Tween t = Tweens::To<float>([&] { return x; }, [&](float v) { x = v; }, 1.f, 1.f);
    EXPECT_TRUE(t.IsFinished());
    world.Step(0.5f);
    // Without a tween system nothing was started, so stepping the world leaves x alone.
    EXPECT_EQ(x, 0.f);
}
