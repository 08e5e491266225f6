// Animator timing as game logic depends on it: state lengths per layer, Play taking effect at
// the next update, transitions on triggers / bools / floats / exit time, and events that fire
// exactly once per pass through the component registry's named methods.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/animation/AnimationWorld.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/LoadReport.h"
#include "engine/core/World.h"
#include "tests/support/AllocCounter.h"

namespace {

// A small world is stepped by hand, and the tests check which state each animator layer is in, how
// far it has run, which events have fired and how clips pose a child object. The fixture builds
// one object with an EventProbe and an Animator driven by kController; tests then set parameters
// or call Play and step the world to see the effect. Time moves only through world.Step, so
// results depend on step sizes and not on the wall clock. The pose test at the end builds its own
// world, controller and clips.
constexpr float kFrame = 1.f / 60.f;

// Base is layer 0 and Upper layer 1. Start leads from Idle to Run and also back, so a trigger that
// outlived its transition would show as a bounce. Event times are fractions of the state's length:
// FightHit at 0.5 in Attack comes after 0.4 s of its 0.8 s. Fast has a speed of its own to show
// that the reported length is divided by it.
constexpr const char* kController = R"({
  "parameters": [ {"name": "Start", "type": "trigger"}, {"name": "Crouch", "type": "bool"},
                  {"name": "Forward", "type": "float"} ],
  "layers": [
    { "name": "Base", "defaultState": "Idle",
      "states": [ {"name": "Idle", "length": 1.0, "loop": true},
                  {"name": "Run", "length": 0.5, "loop": true},
                  {"name": "Crouched", "length": 1.0, "loop": true},
                  {"name": "Walk", "length": 1.2, "loop": true},
                  {"name": "Attack", "length": 0.8, "events": [ {"time": 0.5, "method": "FightHit"} ]},
                  {"name": "Swing", "length": 1.0, "loop": true,
                   "events": [ {"time": 0.0, "method": "Tick"}, {"time": 0.5, "method": "FightHit"} ]} ],
      "transitions": [ {"from": "Idle", "to": "Run", "conditions": [ {"parameter": "Start", "mode": "if"} ]},
                       {"from": "Run", "to": "Idle", "conditions": [ {"parameter": "Start", "mode": "if"} ]},
                       {"from": "*", "to": "Crouched", "conditions": [ {"parameter": "Crouch", "mode": "if"} ]},
                       {"from": "Idle", "to": "Walk",
                        "conditions": [ {"parameter": "Forward", "mode": "greater", "threshold": 0.5} ]},
                       {"from": "Attack", "to": "Idle", "hasExitTime": true, "exitTime": 1.0} ] },
    { "name": "Upper", "defaultState": "Cheer",
      "states": [ {"name": "Cheer", "length": 2.5}, {"name": "Death1", "length": 1.7},
                  {"name": "Fast", "length": 2.0, "speed": 2.0} ] } ] })";

/// Counts the event methods it receives (registered with the component registry).
class EventProbe : public eng::Behaviour {
public:
    // The counts are not reset between steps, so the tests compare running totals.
    int hits = 0;
    int ticks = 0;
    void FightHit() { ++hits; }
    void Tick() { ++ticks; }
    // The "method" strings in kController find their functions through these names, so a rename
    // has to be made in both places.
    static void Reflect(eng::Reflector& r) { r.Method("FightHit", &EventProbe::FightHit).Method("Tick", &EventProbe::Tick); }
};

class AnimatorTest : public ::testing::Test {
protected:
    // EventProbe is registered before anything can fire an event at it, and AnimationWorld is
    // added before the first step because it is the system that advances animators.
    AnimatorTest() {
        eng::ComponentRegistry::Instance().Register<EventProbe>("AnimatorTest.EventProbe");
        controller = eng::AnimatorController::Parse(kController, "Soldier.controller.json", report);
        world.AddSystem<eng::AnimationWorld>();
        object = eng::GameObject::Create("Soldier");
        probe = object->AddComponent<EventProbe>();
        animator = object->AddComponent<eng::Animator>();
        animator->controller = controller.get();
    }
    // Takes as many steps as are needed to cover the time, so a last partial step overshoots: 0.05
    // s at 0.02 makes three steps, 0.06 s. The small margin absorbs float error in the sum;
    // without it 0.5 s at 1/60 could take a 31st step instead of 30.
    void Run(float seconds, float dt = kFrame) {
        for (float t = 0; t < seconds - 1e-4f; t += dt) world.Step(dt);
    }
    eng::AnimatorStateInfo Base() const { return animator->GetCurrentStateInfo(0); }

    eng::LoadReport report;
    // Declared before world, and so destroyed after it: the animator is handed a plain pointer to
    // this controller and must not outlive it.
    std::unique_ptr<eng::AnimatorController> controller;
    eng::World world;
    eng::GameObject* object = nullptr;
    EventProbe* probe = nullptr;
    eng::Animator* animator = nullptr;
};

TEST_F(AnimatorTest, StateLengthsPerLayerAndAMissingLayerReadsZero) {
    ASSERT_TRUE(controller) << report.ToString();
    EXPECT_FALSE(report.HasErrors()) << report.ToString();
    EXPECT_EQ(animator->LayerCount(), 2);
    EXPECT_FLOAT_EQ(animator->GetCurrentStateInfo(1).length, 2.5f);
    EXPECT_TRUE(animator->GetCurrentStateInfo(1).IsName("Cheer"));
    EXPECT_FLOAT_EQ(animator->GetCurrentStateInfo(2).length, 0.f);
    EXPECT_FLOAT_EQ(animator->GetCurrentStateInfo(-1).length, 0.f);

    animator->Play("Death1", 1);
    world.Step(kFrame);
    EXPECT_FLOAT_EQ(animator->GetCurrentStateInfo(1).length, 1.7f);
    animator->Play("Fast");  // found in layer 1; twice the speed is half the length
    world.Step(kFrame);
    EXPECT_FLOAT_EQ(animator->GetCurrentStateInfo(1).length, 1.f);

    // An animator without a controller has no layers and answers with zero length, so callers may
    // ask before one is assigned.
    eng::Animator* bare = eng::GameObject::Create("Bare")->AddComponent<eng::Animator>();
    EXPECT_EQ(bare->LayerCount(), 0);
    EXPECT_FLOAT_EQ(bare->GetCurrentStateInfo(1).length, 0.f);
}

TEST_F(AnimatorTest, PlayTakesEffectAtTheNextUpdate) {
    world.Step(kFrame);
    animator->Play("Attack");
    EXPECT_TRUE(Base().IsName("Idle")) << "not before the animator's update";
    world.Step(kFrame);
    EXPECT_TRUE(Base().IsName("Attack"));
    EXPECT_NEAR(Base().normalizedTime, kFrame / 0.8f, 1e-5f);

    // Non-looping with an exit-time transition: back to Idle once the clip is through.
    Run(0.7f);
    // 43 steps have passed since Play, about 0.717 s of Attack's 0.8 s. The next 12 bring it to
    // about 0.917 s, past the exit time of 1.0, which is the full length.
    EXPECT_TRUE(Base().IsName("Attack"));
    Run(0.2f);
    EXPECT_TRUE(Base().IsName("Idle"));
}

TEST_F(AnimatorTest, TransitionsOnTriggersBoolsAndFloats) {
    world.Step(kFrame);
    animator->SetTrigger("Start");
    EXPECT_TRUE(Base().IsName("Idle"));
    world.Step(kFrame);
    EXPECT_TRUE(Base().IsName("Run"));
    // The trigger was consumed: Run -> Idle on the same trigger does not follow.
    Run(0.5f);
    EXPECT_TRUE(Base().IsName("Run"));
    // Setting and resetting with no step in between leaves nothing for the next update to see, so
    // Run must hold.
    animator->SetTrigger("Start");
    animator->ResetTrigger("Start");
    Run(0.1f);
    EXPECT_TRUE(Base().IsName("Run"));
    animator->SetTrigger("Start");
    world.Step(kFrame);
    EXPECT_TRUE(Base().IsName("Idle"));

    animator->SetFloat("Forward", 0.5f);  // not greater than 0.5
    world.Step(kFrame);
    EXPECT_TRUE(Base().IsName("Idle"));
    animator->SetFloat("Forward", 0.6f);
    world.Step(kFrame);
    EXPECT_TRUE(Base().IsName("Walk"));

    // Any-state on a bool, which does not restart the state while it holds.
    animator->SetBool("Crouch", true);
    world.Step(kFrame);
    EXPECT_TRUE(Base().IsName("Crouched"));
    Run(0.5f);
    EXPECT_TRUE(Base().IsName("Crouched"));
    // Crouched lasts 1 s and 30 steps have followed the one that entered it, giving 30/60 = 0.5.
    // The entering step adds nothing here, as 31/60 would miss the tolerance. A state started by
    // Play differs: it already advances in the step that enters it.
    EXPECT_NEAR(Base().normalizedTime, 0.5f, 1e-3f) << "entered once, not restarted each frame";
    EXPECT_TRUE(animator->GetBool("Crouch"));
}

TEST_F(AnimatorTest, DampedFloatsApproachTheirTarget) {
    // The last two arguments are the damping time and the time step. The value moves within the
    // call itself, with no world step needed, and each call covers only part of the remaining
    // distance. The further 60 calls make one second, ten damping times, which must bring it close
    // to 1 without passing it.
    animator->SetFloat("Forward", 1.f, 0.1f, kFrame);
    const float first = animator->GetFloat("Forward");
    EXPECT_GT(first, 0.f);
    EXPECT_LT(first, 0.5f);
    for (int i = 0; i < 60; ++i) animator->SetFloat("Forward", 1.f, 0.1f, kFrame);
    EXPECT_NEAR(animator->GetFloat("Forward"), 1.f, 1e-3f);
    EXPECT_LE(animator->GetFloat("Forward"), 1.f);
    animator->SetFloat("Missing", 3.f);  // reported once, otherwise ignored
    EXPECT_FLOAT_EQ(animator->GetFloat("Missing"), 0.f);
    // The scope opens after the first use of "Missing", so the one warning that does allocate is
    // not counted.
    testsupport::AllocationScope scope;
    for (int i = 0; i < 10; ++i) animator->SetFloat("Missing", 3.f);
    EXPECT_EQ(scope.Count(), 0u) << "a warning already given is not built again";
}

struct EventCase {
    const char* name;
    float dt;
};

// AnimatorTest already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class AnimatorEventTest : public AnimatorTest, public ::testing::WithParamInterface<EventCase> {};

TEST_P(AnimatorEventTest, FiresExactlyOncePerLoopPass) {
    const float dt = GetParam().dt;
    animator->Play("Swing");  // loops every 1 s; events at 0 (Tick) and 0.5 (FightHit)
    float time = 0.f;
    for (int frame = 0; time < 10.f - 1e-4f; ++frame) {
        world.Step(dt);
        time += dt;
        const float t = Base().normalizedTime;
        // Passes that crossed 0.5 so far, and pass starts (entry included).
        ASSERT_EQ(probe->hits, static_cast<int>(std::floor(t - 0.5f)) + 1) << "at t = " << t;
        // Normalised time keeps growing over the loops, so its whole part is the number of
        // finished passes. With a step of 2.5 the first check sees t = 2.5: Tick fired at 0, 1 and
        // 2, and FightHit at 0.5, 1.5 and 2.5, three each. An event exactly at the end of a step
        // belongs to that step. Below t = 0.5 the hit formula gives -1 + 1 = 0.
        ASSERT_EQ(probe->ticks, static_cast<int>(std::floor(t)) + 1) << "at t = " << t;
    }
    EXPECT_EQ(probe->hits, 10);
}

// At 0.7 a step seldom lands on an event, and steps differ in what they cross: the first, from 0
// to 0.7, brings one Tick and one hit, the second, to 1.4, only a Tick.
INSTANTIATE_TEST_SUITE_P(Steps, AnimatorEventTest,
                         ::testing::Values(EventCase{"Frame", kFrame}, EventCase{"Tenth", 0.1f},
                                           EventCase{"JumpsOverTheEvent", 0.7f},
                                           EventCase{"SeveralPassesPerStep", 2.5f}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(AnimatorTest, NonLoopingStatesFireOnceAndOnlyLiveBehavioursHear) {
    auto* deaf = object->AddComponent<EventProbe>();
    deaf->SetEnabled(false);
    animator->Play("Attack");
    world.Step(0.5f);
    EXPECT_EQ(probe->hits, 1) << "0.5 s of 0.8 s passes 0.5 normalised";
    // Attack is still running at 0.625, and playing it again restarts it, so its event is due once
    // more. The 5 s step would span 6.25 lengths of the state, yet only one hit may be added
    // because it does not loop.
    animator->Play("Attack");
    world.Step(5.f);  // far past the end in one step
    EXPECT_EQ(probe->hits, 2);
    EXPECT_EQ(deaf->hits, 0);
}

TEST_F(AnimatorTest, SpeedScalesTimeAndDisablingFreezesThenRestarts) {
    animator->speed = 2.f;
    // At double speed 0.25 s advances Idle by 0.5 s, half of its 1 s length.
    Run(0.25f);
    EXPECT_NEAR(Base().normalizedTime, 0.5f, 1e-3f);
    animator->speed = 1.f;
    animator->SetEnabled(false);
    Run(0.25f);
    EXPECT_NEAR(Base().normalizedTime, 0.5f, 1e-3f);
    // The restart shows at once, with no step in between. Disabling alone keeps the state's time,
    // as the unchanged 0.5 above shows.
    animator->SetEnabled(true);  // starts over from the default states
    EXPECT_NEAR(Base().normalizedTime, 0.f, 1e-6f);
}

}  // namespace

namespace {

// Poses: the base layer's clip turns the arm, an upper-layer state with a clip overrides it
// for its length and a state without one leaves the base pose showing; a looping clip wraps
// and a one-pass clip holds its last frame.
TEST(AnimatorPoseTest, StatesPoseTheirClipsLayerOverLayer) {
    eng::LoadReport report;
    // Base names no default state, and its only state plays anyway. Empty has neither length nor
    // clip, so layer 1 leaves the arm to the base layer until Attack is played.
    auto controller = eng::AnimatorController::Parse(R"({
      "parameters": [ {"name": "Forward", "type": "float"} ],
      "layers": [
        { "name": "Base", "states": [ {"name": "Idle", "length": 1.0, "loop": true, "clip": "Swing"} ] },
        { "name": "Actions", "defaultState": "Empty",
          "states": [ {"name": "Empty", "length": 0},
                      {"name": "Attack", "length": 0.5, "clip": "Raise"} ],
          "transitions": [ {"from": "Attack", "to": "Empty", "hasExitTime": true, "exitTime": 1.0} ] } ] })",
                                                     "Figure.controller.json", report);
    // A straight line from 0 to 40 degrees over one second, so the expected angle is 40 times the
    // time within the loop.
    auto swing = eng::AnimationClip::Parse(R"({"name": "Swing", "length": 1.0, "wrap": "loop", "curves": [
        {"target": "Arm/Transform.localEulerAngles.x", "keys": [[0, 0, 40, 40], [1, 40, 40, 40]]}]})",
                                           "Swing.anim.json", report);
    // The values stay between -80 and -60, well away from the swing's 0 to 40, so the angle alone
    // tells which layer is posing the arm.
    auto raise = eng::AnimationClip::Parse(R"({"name": "Raise", "length": 0.5, "curves": [
        {"target": "Arm/Transform.localEulerAngles.x", "keys": [[0, -80, 0, 0], [0.5, -60, 0, 0]]}]})",
                                           "Raise.anim.json", report);
    ASSERT_TRUE(controller && swing && raise) << report.ToString();
    ASSERT_FALSE(report.HasErrors()) << report.ToString();

    // The world comes after the controller and clips so that it is destroyed first, while the
    // plain pointers its animator holds still lead to live assets.
    eng::World world;
    world.AddSystem<eng::AnimationWorld>();
    eng::GameObject* root = eng::GameObject::Create("Soldier");
    eng::GameObject* model = eng::GameObject::Create("Figure", &root->GetTransform());
    eng::GameObject* arm = eng::GameObject::Create("Arm", &model->GetTransform());
    auto* animator = root->AddComponent<eng::Animator>();
    animator->controller = controller.get();
    animator->clips = {swing.get(), raise.get()};
    // Curve targets begin at "Arm", which is a child of Figure and not of the animator's own
    // object, so their paths have to start from Figure.
    animator->clipRoot = "Figure";
    const auto armX = [&] {
        const float x = arm->GetTransform().GetLocalEulerAngles().x;
        // Euler angles may read back in 0 to 360: -80 comes as 280, and 280 - 360 restores it.
        return x > 180.f ? x - 360.f : x;
    };

    for (int i = 0; i < 15; ++i) world.Step(0.02f);  // 0.3 s into the swing
    EXPECT_NEAR(armX(), 12.f, 0.5f);
    animator->Play("Attack", 1);
    for (int i = 0; i < 10; ++i) world.Step(0.02f);  // the attack overrides, not the swing
    EXPECT_LT(armX(), -55.f);
    for (int i = 0; i < 30; ++i) world.Step(0.02f);  // 1.1 s: the swing has wrapped
    EXPECT_TRUE(animator->GetCurrentStateInfo(1).IsName("Empty"));
    // 55 steps make 1.1 s, so the swing is 0.1 s into its second pass: 0.1 * 40 = 4. It kept its
    // own time while Attack covered it, and Attack's 0.5 s ended within the last 30 steps.
    EXPECT_NEAR(armX(), 4.f, 0.5f);
}

}  // namespace
