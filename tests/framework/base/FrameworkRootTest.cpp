/*
 * Checks how framework components register with their world, get ticked by that world's root and
 * drop out when destroyed. Small ticking components append their order number to a global list, so
 * a test steps the world and compares the list with the expected sequence. Lookups go through the
 * registry, which answers for whichever world is current. Destruction is deferred, so tests step
 * the world before they expect a component to be gone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "framework/base/BaseComponent.h"
#include "framework/base/FrameworkRoot.h"
#include "framework/base/Registry.h"
#include "framework/log/LogCapture.h"

namespace {

// Shared by all ticking components in the process, so it has to be cleared before a test and
// between phases that are compared separately.
std::vector<std::string> g_ticks;

// The order is a template argument, which makes each order a distinct component type; several can
// then sit on one object without clashing as the same kind.
template <int Order>
class Ticking : public fw::FrameworkComponent {
public:
    int UpdateOrder() const override { return Order; }
    void OnFrameworkUpdate(float elapse, float realElapse) override {
        g_ticks.push_back(std::to_string(Order));
        lastElapse = elapse;
        lastReal = realElapse;
    }
    // Starts at -1, a value no step here produces, so a component that was never ticked cannot
    // pass the time checks.
    float lastElapse = -1.f, lastReal = -1.f;
};

class FrameworkRootTest : public ::testing::Test {
protected:
    void SetUp() override { g_ticks.clear(); }
    eng::World world;
};

}  // namespace

TEST_F(FrameworkRootTest, TicksRegisteredComponentsByUpdateOrderEachFrame) {
    auto* go = eng::GameObject::Create("Framework");
    go->AddComponent<fw::FrameworkRoot>();
    // Added out of order on purpose: the root sorts by UpdateOrder, not by creation.
    go->AddComponent<Ticking<fw::FrameworkUpdateOrder::Procedure>>();
    auto* loads = go->AddComponent<Ticking<fw::FrameworkUpdateOrder::Loads>>();
    go->AddComponent<Ticking<fw::FrameworkUpdateOrder::Events>>();
    go->AddComponent<Ticking<fw::FrameworkUpdateOrder::Entities>>();

    eng::Time::SetTimeScale(0.5f);
    world.Step(0.1f);
    EXPECT_EQ(g_ticks, (std::vector<std::string>{"100", "200", "300", "400"}));
    // Scaled time is 0.1 * 0.5 = 0.05, while the second argument stays at the unscaled 0.1.
    EXPECT_FLOAT_EQ(loads->lastElapse, 0.05f);
    EXPECT_FLOAT_EQ(loads->lastReal, 0.1f);

    g_ticks.clear();
    world.Step(0.1f);
    // Four again, not eight: a component stays registered once however many frames pass.
    EXPECT_EQ(g_ticks.size(), 4u);
}

TEST_F(FrameworkRootTest, RegistryFindsByKindAndForgetsDestroyedComponents) {
    auto* go = eng::GameObject::Create("Framework");
    go->AddComponent<fw::FrameworkRoot>();
    EXPECT_EQ(fw::Registry::Get<fw::BaseComponent>(), nullptr);

    auto* base = go->AddComponent<fw::BaseComponent>();
    EXPECT_EQ(fw::Registry::Get<fw::BaseComponent>(), base);  // registered as it woke
    EXPECT_EQ(fw::Registry::Get<fw::FrameworkComponent>(), base);  // a base kind finds it too

    {
        // The capture lives in its own scope, around the one step that is meant to log an error.
        fw::LogCapture log(fw::LogLevel::Error);
        auto* second = eng::GameObject::Create("Other")->AddComponent<fw::BaseComponent>();
        // The duplicate is still created as a component, but it stays unregistered and the first
        // one keeps its place.
        EXPECT_FALSE(second->IsRegistered());
        EXPECT_EQ(fw::Registry::Get<fw::BaseComponent>(), base);
        EXPECT_TRUE(log.Contains(fw::LogLevel::Error, "already registered"));
    }

    // Destroy only marks the component; the step below carries it out and the registry lets go of
    // it.
    eng::Object::Destroy(base);
    world.Step(1 / 60.f);
    EXPECT_EQ(fw::Registry::Get<fw::BaseComponent>(), nullptr);
}

TEST_F(FrameworkRootTest, DestroyedComponentIsNoLongerTicked) {
    auto* go = eng::GameObject::Create("Framework");
    go->AddComponent<fw::FrameworkRoot>();
    go->AddComponent<Ticking<1>>();
    // Sits on another object than the root, which shows that ticking follows registration and not
    // the object hierarchy.
    auto* victim = eng::GameObject::Create("Victim")->AddComponent<Ticking<2>>();
    world.Step(1 / 60.f);
    ASSERT_EQ(g_ticks, (std::vector<std::string>{"1", "2"}));

    eng::Object::Destroy(&victim->GetGameObject());
    world.Step(1 / 60.f);  // still there this frame (destruction is deferred), gone after
    g_ticks.clear();
    world.Step(1 / 60.f);
    EXPECT_EQ(g_ticks, (std::vector<std::string>{"1"}));
}

TEST_F(FrameworkRootTest, BaseComponentGameSpeedIsTheTimeScale) {
    auto* base = eng::GameObject::Create("Framework")->AddComponent<fw::BaseComponent>();
    base->SetGameSpeed(2.f);
    EXPECT_FLOAT_EQ(eng::Time::GetTimeScale(), 2.f);
    // A negative speed ends up as a paused game, not as time running backwards.
    base->SetGameSpeed(-1.f);
    EXPECT_TRUE(base->IsGamePaused());
    base->ResetNormalGameSpeed();
    EXPECT_TRUE(base->IsNormalGameSpeed());
    EXPECT_FALSE(base->EditorResourceMode());
    EXPECT_FALSE(base->EditorLanguage().has_value());
}

// Each world has its own table: a second run in the same process starts empty, finds only its
// own managers, and its root ticks only them, whichever world is current.
TEST(FrameworkRegistry, WorldsShareNothing) {
    // This test has no fixture to clear the list, so it does so itself.
    g_ticks.clear();
    // Constructing a world makes it current, and objects created afterwards belong to it.
    auto first = std::make_unique<eng::World>();
    auto* firstGo = eng::GameObject::Create("Framework");
    firstGo->AddComponent<fw::FrameworkRoot>();
    auto* firstBase = firstGo->AddComponent<fw::BaseComponent>();
    firstGo->AddComponent<Ticking<1>>();
    EXPECT_EQ(fw::Registry::Get<fw::BaseComponent>(), firstBase);

    auto second = std::make_unique<eng::World>();  // now current
    EXPECT_EQ(fw::Registry::Get<fw::BaseComponent>(), nullptr);
    EXPECT_EQ(fw::Registry::Root(), nullptr);
    auto* secondGo = eng::GameObject::Create("Framework");
    auto* secondRoot = secondGo->AddComponent<fw::FrameworkRoot>();
    auto* secondBase = secondGo->AddComponent<fw::BaseComponent>();  // no "already registered"
    secondGo->AddComponent<Ticking<2>>();
    EXPECT_TRUE(secondBase->IsRegistered());
    EXPECT_EQ(fw::Registry::Get<fw::BaseComponent>(), secondBase);
    EXPECT_EQ(fw::Registry::Root(), secondRoot);

    // Switching back brings the first world's table into view again; nothing was copied or merged.
    first->MakeCurrent();
    EXPECT_EQ(fw::Registry::Get<fw::BaseComponent>(), firstBase);
    // The first world is current here, yet the tick reaches order 2: the root uses the world it
    // lives in, not the current one.
    secondRoot->Tick(0.1f, 0.1f);  // a root ticks its own world's components
    EXPECT_EQ(g_ticks, (std::vector<std::string>{"2"}));

    first.reset();  // leaves no world current
    // Without a current world, lookups give null and an empty list instead of failing.
    EXPECT_EQ(fw::Registry::Get<fw::BaseComponent>(), nullptr);
    EXPECT_TRUE(fw::Registry::Components().empty());
    second->MakeCurrent();
    EXPECT_EQ(fw::Registry::Get<fw::BaseComponent>(), secondBase);
    g_ticks.clear();
    second->Step(0.1f);
    EXPECT_EQ(g_ticks, (std::vector<std::string>{"2"}));
}
