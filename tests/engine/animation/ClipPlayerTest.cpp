// The clip player: clip order and names, normalised time while playing, the end of a once-clip
// (last frame applied, stopped, rewound), stop/replay, loops, setters registered by other
// libraries, and unscaled time.

#include <gtest/gtest.h>

#include <memory>

#include "engine/animation/AnimationBindings.h"
#include "engine/animation/AnimationWorld.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/LoadReport.h"
#include "engine/core/World.h"

namespace {

constexpr float kFrame = 1.f / 60.f;

// x goes 0 -> 10 in a straight line over the second; "Badge" switches on at 0.5 s.
constexpr const char* kShow = R"({"name": "Show", "length": 1.0, "wrap": "once", "curves": [
    {"target": "Transform.localPosition.x", "keys": [[0, 0, 10, 10], [1, 10, 10, 10]]},
    {"target": "Badge/GameObject.active", "keys": [[0, 0], [0.5, 1, "Infinity", "Infinity"]]} ]})";
// Alpha climbs 0.5 a second, from 0 to 1 over the 2 s pass, so 1 s into a pass gives 0.5.
constexpr const char* kSpin = R"({"name": "Spin", "length": 2.0, "wrap": "loop", "curves": [
    {"target": "Panel/Fader.alpha", "keys": [[0, 0, 0.5, 0.5], [2, 1, 0.5, 0.5]]} ]})";

/// Stands in for a UI component whose property another library animates.
class Fader : public eng::Component {
public:
    // Starts outside the clip's 0 to 1 range, so an alpha that was not set can't be taken for a
    // sampled one.
    float alpha = -1.f;
};

class ClipPlayerTest : public ::testing::Test {
protected:
    ClipPlayerTest() {
        // The registry is a singleton and keeps this setter after the fixture is gone. The lambda
        // therefore captures nothing and finds its Fader through the object it is handed.
        eng::AnimationBindings::Instance().Register("Fader", "alpha", [](eng::GameObject& go, float v) {
            if (auto* f = go.GetComponent<Fader>()) f->alpha = v;
        });
        show = eng::AnimationClip::Parse(kShow, "UI/Show.anim.json", report);
        spin = eng::AnimationClip::Parse(kSpin, "UI/Spin.anim.json", report);
        world.AddSystem<eng::AnimationWorld>();
        root = eng::GameObject::Create("Window");
        badge = eng::GameObject::Create("Badge", &root->GetTransform());
        badge->SetActive(false);
        fader = eng::GameObject::Create("Panel", &root->GetTransform())->AddComponent<Fader>();
        player = root->AddComponent<eng::ClipPlayer>();
        player->clips = {show.get(), spin.get()};
    }
    void Run(float seconds, float dt = kFrame) {
        // The slack absorbs rounding in the summed t. Fifteen steps of 1/60 may add up to slightly
        // less than 0.25, and without the slack a sixteenth step would run.
        for (float t = 0; t < seconds - 1e-4f; t += dt) world.Step(dt);
    }
    float X() const { return root->GetTransform().GetLocalPosition().x; }

    eng::LoadReport report;
    // Declared ahead of the world, so destroyed after it: the player holds plain pointers to both
    // clips.
    std::unique_ptr<eng::AnimationClip> show, spin;
    eng::World world;
    eng::GameObject* root = nullptr;
    eng::GameObject* badge = nullptr;
    Fader* fader = nullptr;
    eng::ClipPlayer* player = nullptr;
};

TEST_F(ClipPlayerTest, ListsClipsInOrder) {
    ASSERT_FALSE(report.HasErrors()) << report.ToString();
    EXPECT_EQ(player->ClipCount(), 2);
    EXPECT_EQ(player->ClipNames(), (std::vector<std::string>{"Show", "Spin"}));
    EXPECT_FALSE(player->Play("Hide"));
    EXPECT_FALSE(player->IsPlaying());
    // -1 marks a name that is not in the list; a known clip that is stopped reads 0.
    EXPECT_FLOAT_EQ(player->GetNormalizedTime("Hide"), -1.f);
}

TEST_F(ClipPlayerTest, PlaysToTheEndThenStopsAndRewinds) {
    ASSERT_TRUE(player->Play("Show"));
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_FLOAT_EQ(X(), 0.f) << "sampled at the next animation update";
    Run(0.25f);
    EXPECT_NEAR(player->GetNormalizedTime("Show"), 0.25f, 1e-4f);
    EXPECT_NEAR(X(), 2.5f, 1e-3f);
    EXPECT_FALSE(badge->ActiveSelf());
    Run(0.5f);
    EXPECT_TRUE(badge->ActiveSelf());
    EXPECT_TRUE(player->IsPlaying("Show"));

    // 0.25 + 0.5 + 0.3 s is 1.05 s, past the 1 s length, yet x must end at 10 and not run on to
    // 10.5.
    Run(0.3f);  // crosses the end within this frame's step
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_FLOAT_EQ(X(), 10.f) << "the last frame is applied exactly";
    EXPECT_FLOAT_EQ(player->GetNormalizedTime("Show"), 0.f);

    // Stop and replay from the start (the money pop).
    ASSERT_TRUE(player->Play("Show"));
    Run(0.5f);
    player->Stop();
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_FLOAT_EQ(player->GetNormalizedTime("Show"), 0.f);
    // Clears the x of about 5 left by the stopped run, so the value checked below has to come from
    // the replay's first sample, 10/60 or about 0.167.
    root->GetTransform().SetLocalPosition({});
    ASSERT_TRUE(player->Play("Show"));
    world.Step(kFrame);
    EXPECT_NEAR(X(), 10.f * kFrame, 1e-3f);
}

TEST_F(ClipPlayerTest, NormalisedTimeCanBeSetAndLoopsCountOn) {
    // Set while the clip is stopped, and Play must keep it. The clip lasts 1 s, so 0.9 is 0.9 s
    // and x is 9 before the frame adds its 0.167.
    player->SetNormalizedTime("Show", 0.9f);
    ASSERT_TRUE(player->Play("Show"));
    world.Step(kFrame);
    EXPECT_NEAR(X(), 9.f + 10.f * kFrame, 1e-3f);

    ASSERT_TRUE(player->Play("Spin"));
    EXPECT_FALSE(player->IsPlaying("Show")) << "playing one clip stops the others";
    EXPECT_FLOAT_EQ(player->GetNormalizedTime("Show"), 0.f);
    // Normalised time is not wrapped for a loop: 3 s over a length of 2 s reads 1.5, while the
    // curve is sampled 1 s into the second pass.
    Run(3.f);  // 1.5 passes of a 2 s loop
    EXPECT_TRUE(player->IsPlaying("Spin"));
    EXPECT_NEAR(player->GetNormalizedTime("Spin"), 1.5f, 1e-3f);
    EXPECT_NEAR(fader->alpha, 0.5f, 1e-3f) << "a setter registered by another library";
}

TEST_F(ClipPlayerTest, UnscaledPlayersRunWhileTimeIsPaused) {
    // Steps still get a real dt, but scaled time stands still, so the clip stays playing at its
    // first frame.
    world.Clock().timeScale = 0.f;
    ASSERT_TRUE(player->Play("Show"));
    Run(0.5f);
    EXPECT_FLOAT_EQ(X(), 0.f);
    EXPECT_TRUE(player->IsPlaying());
    player->unscaledTime = true;
    // Long enough for the entire 1 s clip, so the end is reached even though the paused half
    // second moved nothing.
    Run(1.1f);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_FLOAT_EQ(X(), 10.f);
}

}  // namespace
