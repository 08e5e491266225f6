// The persons' animation content stays in step with the figures: the controller has the
// parameters the movement controller feeds and the action states the game plays on layer 1,
// every clip curve reaches a joint of every figure, and the attack raises "FightHit" exactly
// once, at its strike, while posing the arms.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationWorld.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/assets/ModelRenderer.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/LoadReport.h"
#include "engine/core/Reflector.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "tests/support/AuthoredContent.h"

namespace KorvaneTest {
namespace {

// Ends with a slash because file names are appended to it directly.
constexpr const char* kRoot = "Assets/GameMain/Sources/Animations/Person/";
// Each name does three jobs: file stem, the clip's own GetName and the value a state's clip field
// is matched against. A clip left out of this list is not tested.
constexpr const char* kClips[] = {"Idle", "Walk", "Run", "Attack", "Cheer", "Death1", "Death2"};

// Stands in for the component that receives the strike. The event carries only a method name, so
// Reflect has to offer exactly "FightHit", and the probe has to sit on the animator's object.
class StrikeProbe : public eng::Behaviour {
public:
    int hits = 0;
    void FightHit() { ++hits; }
    static void Reflect(eng::Reflector& r) { r.Method("FightHit", &StrikeProbe::FightHit); }
};

class PersonAnimation : public ::testing::Test {
protected:
    PersonAnimation() {
        // Registered before a test adds the component.
        eng::ComponentRegistry::Instance().Register<StrikeProbe>("PersonAnimationTest.StrikeProbe");
        // Problems are kept in the report, and the assertions print them on failure.
        report.SetLogging(false);
    }
    testsupport::AuthoredContent authored;
    eng::LoadReport report;
};

TEST_F(PersonAnimation, ControllerAndClipsFitEveryFigure) {
    const auto* controller =
        authored.cache.LoadNow<eng::AnimatorController>(std::string(kRoot) + "Person.controller.json", &report);
    ASSERT_NE(controller, nullptr) << report.ToString();
    for (const char* p : {"Forward", "Turn", "Crouch", "OnGround", "Jump", "JumpLeg"})
        EXPECT_GE(controller->FindParameter(p), 0) << p;
    // Fatal, because layers[1] is indexed straight after.
    ASSERT_EQ(controller->layers.size(), 2u);
    for (const char* s : {"Attack", "Cheer", "Death1", "Death2"})
        EXPECT_GE(controller->layers[1].FindState(s), 0) << s;
    const auto& attack =
        controller->layers[1].states[static_cast<std::size_t>(controller->layers[1].FindState("Attack"))];
    // A second event would mean a second strike in one attack, so the count is exact.
    ASSERT_EQ(attack.events.size(), 1u);
    EXPECT_EQ(attack.events[0].method, "FightHit");

    eng::World world;
    for (const char* figure :
         {"Soldier60000", "Soldier60001", "Soldier60002", "Soldier60004", "Hostage60003"}) {
        SCOPED_TRACE(figure);
        eng::GameObject* go = eng::GameObject::Create(figure);
        auto* renderer = go->AddComponent<eng::ModelRenderer>();
        renderer->model = authored.cache.LoadNow<eng::Model>(
            std::string("Assets/GameMain/Sources/Models/") + figure + ".gltf", &report);
        // The joints exist only after Build; until then there is no built root to search.
        renderer->Build();
        ASSERT_NE(renderer->GetBuilt(), nullptr);
        for (const char* name : kClips) {
            const auto* clip =
                authored.cache.LoadNow<eng::AnimationClip>(std::string(kRoot) + name + ".anim.json", &report);
            ASSERT_NE(clip, nullptr) << report.ToString();
            EXPECT_EQ(clip->GetName(), name);
            // Curve paths start at the built root, not at the object that holds the renderer, so a
            // renamed joint makes Find return null.
            for (const eng::ClipCurve& c : clip->curves)
                EXPECT_NE(renderer->GetBuilt()->GetTransform().Find(c.path), nullptr)
                    << name << ": " << c.path;
            // Each state that poses with a clip lasts as long as it.
            for (const auto& layer : controller->layers) {
                for (const auto& state : layer.states) {
                    // Event times are fractions of the state's length, so a length that differs
                    // from the clip's would move the strike away from its pose. States whose clip
                    // matches no listed name are passed over.
                    if (state.clip == name) {
                        EXPECT_FLOAT_EQ(state.length, clip->length) << state.name;
                    }
                }
            }
        }
    }
    EXPECT_FALSE(report.HasErrors()) << report.ToString();
}

TEST_F(PersonAnimation, TheAttackStrikesOnceAndRaisesTheGun) {
    eng::World world;
    world.AddSystem<eng::AnimationWorld>();
    eng::GameObject* go = eng::GameObject::Create("Soldier");
    auto* renderer = go->AddComponent<eng::ModelRenderer>();
    renderer->model = authored.cache.LoadNow<eng::Model>("Assets/GameMain/Sources/Models/Soldier60000.gltf", &report);
    renderer->Build();
    auto* probe = go->AddComponent<StrikeProbe>();
    auto* animator = go->AddComponent<eng::Animator>();
    animator->controller =
        authored.cache.LoadNow<eng::AnimatorController>(std::string(kRoot) + "Person.controller.json", &report);
    for (const char* name : kClips)
        animator->clips.emplace_back(
            authored.cache.LoadNow<eng::AnimationClip>(std::string(kRoot) + name + ".anim.json", &report));
    // The path from the animator's object down to the built figure, where the curve paths begin.
    animator->clipRoot = "Soldier60000.gltf";
    eng::Transform* arm = go->GetTransform().Find("Soldier60000.gltf/Hips/Torso/UpperArmR");
    ASSERT_NE(arm, nullptr);

    // One step before Play, so the animator has already run when the attack starts.
    world.Step(0.02f);
    animator->Play("Attack", 1);
    // The arm runs along its local -y. Hanging down it gives z near 0, pointing straight ahead it
    // gives 1; above 0.9 means within about 26 degrees of forward.
    const auto forward = [&] { return arm->GetTransform().TransformDirection({0, -1, 0}).z; };
    float most = -1.f;
    for (int i = 0; i < 12; ++i) {  // 0.24 s: just before the strike
        world.Step(0.02f);
        most = std::max(most, forward());
    }
    EXPECT_EQ(probe->hits, 0);
    EXPECT_GT(most, 0.9f) << "the arm points forward, not down";
    // With the 12 steps before, this makes 52 steps or 1.04 s since Play: enough for the strike
    // and the return to "Empty", and for a repeated hit to show up.
    for (int i = 0; i < 40; ++i) world.Step(0.02f);
    EXPECT_EQ(probe->hits, 1);
    EXPECT_TRUE(animator->GetCurrentStateInfo(1).IsName("Empty"));
    EXPECT_FALSE(report.HasErrors()) << report.ToString();
}

}  // namespace
}  // namespace KorvaneTest
