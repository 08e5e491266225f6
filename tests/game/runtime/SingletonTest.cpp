// Plain and component singletons: creation, replacement, deletion, the "Boot" holder and
// their belonging to one world.

#include <stdexcept>

#include "RuntimeFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/runtime/MonoSingleton.h"
#include "game/runtime/Singleton.h"

namespace {

// Exercises two kinds of per-world singleton through small test classes whose Init and Dispose
// overrides only raise counters. The tests request, replace and delete instances, then read the
// counters to learn which lifecycle calls ran. The counters are globals, so they outlive both the
// instances and the world that held them, and SetUp zeroes them for each test.
struct Counts {
    int init = 0;
    int dispose = 0;
};
Counts g_plain;
Counts g_mono;

class Service : public Korvane::Singleton<Service> {
public:
    void Init() override { ++g_plain.init; }
    void Dispose() override { ++g_plain.dispose; }
};
// Adds nothing of its own: the inherited overrides count into the same totals, so after a
// replacement the counters hold the calls of the old and the new instance together.
class BetterService : public Service {};

class Manager : public Korvane::MonoSingleton<Manager> {
public:
    void Dispose() override { ++g_mono.dispose; }

protected:
    void Init() override { ++g_mono.init; }
};
class BetterManager : public Manager {};

class SingletonTest : public KorvaneTest::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        g_plain = {};
        g_mono = {};
    }
};

TEST_F(SingletonTest, PlainInstanceIsMadeOnceAndDeletedOnRequest) {
    Service& first = Service::Instance();
    EXPECT_EQ(&Service::Instance(), &first);
    EXPECT_EQ(g_plain.init, 1);
    first.Delete();
    // Checked without a Step, so a plain instance has to be gone as soon as Delete returns.
    // `first` must not be used after that.
    EXPECT_FALSE(Service::HasInstance());
    EXPECT_EQ(g_plain.dispose, 1);
    Service::Instance();
    EXPECT_EQ(g_plain.init, 2);
}

TEST_F(SingletonTest, PlainOverrideReplacesUnlessAlreadyExactlyThatClass) {
    Service::Instance();
    BetterService& better = Service::Override<BetterService>();
    EXPECT_EQ(&Service::Instance(), &better);
    EXPECT_EQ(g_plain.dispose, 1);
    // One Init for the replaced Service plus one for the BetterService that took its place.
    EXPECT_EQ(g_plain.init, 2);

    EXPECT_EQ(&Service::Override<BetterService>(), &better);
    EXPECT_EQ(g_plain.dispose, 1);  // neither Dispose nor Init ran again
    EXPECT_EQ(g_plain.init, 2);
}

TEST_F(SingletonTest, ComponentInstanceHangsUnderAPersistentBoot) {
    Manager& manager = Manager::Instance();
    eng::GameObject& go = manager.GetGameObject();
    EXPECT_EQ(go.GetName(), "Manager");
    ASSERT_NE(go.GetParentObject(), nullptr);
    EXPECT_EQ(go.GetParentObject()->GetName(), "Boot");
    EXPECT_EQ(go.GetScene(), &world->PersistentScene());
    EXPECT_EQ(g_mono.init, 1);
    EXPECT_EQ(&Manager::Instance(), &manager);

    manager.Delete();
    // The component is checked only after a whole frame, unlike the plain singleton above.
    Step();
    EXPECT_FALSE(Manager::HasInstance());
    EXPECT_EQ(g_mono.dispose, 1);
    EXPECT_NE(eng::GameObject::Find("Boot"), nullptr);  // only the carrier went
}

TEST_F(SingletonTest, AnExistingBootIsUsedAsItIs) {
    eng::GameObject* boot = eng::GameObject::Create("Boot");
    // Remembered before the manager exists, so the last check can tell whether hanging it under
    // this object moved the object to another scene.
    eng::Scene* scene = boot->GetScene();
    Manager& manager = Manager::Instance();
    EXPECT_EQ(manager.GetGameObject().GetParentObject(), boot);
    EXPECT_EQ(boot->GetScene(), scene);  // not marked persistent again
}

TEST_F(SingletonTest, AComponentPlacedInASceneIsTheInstance) {
    eng::GameObject* holder = eng::GameObject::Create("Holder");
    Manager* placed = holder->AddComponent<Manager>();
    EXPECT_EQ(&Manager::Instance(), placed);
    EXPECT_EQ(eng::GameObject::Find("Boot"), nullptr);
    // A second placed one runs Init but does not take over.
    Manager* second = eng::GameObject::Create("Other")->AddComponent<Manager>();
    // One Init for each placed component, although Instance() keeps returning the first.
    EXPECT_EQ(g_mono.init, 2);
    EXPECT_EQ(&Manager::Instance(), placed);
    EXPECT_NE(second, placed);
}

TEST_F(SingletonTest, ComponentOverrideSwapsTheComponentOnTheSameObject) {
    Manager& manager = Manager::Instance();
    // Taken before the override, because `manager` is replaced by it and must not be asked for its
    // object later.
    eng::GameObject* go = &manager.GetGameObject();
    BetterManager& better = manager.Override<BetterManager>();
    EXPECT_EQ(&better.GetGameObject(), go);
    EXPECT_EQ(&Manager::Instance(), &better);
    EXPECT_EQ(g_mono.dispose, 1);
    EXPECT_EQ(g_mono.init, 2);
    // Instance() already answers with the new component before this frame. The lookup on the
    // object is made after it, and a BetterManager also matches a search for Manager.
    Step();
    EXPECT_EQ(go->GetComponent<Manager>(), &better);  // the old one is gone
    EXPECT_EQ(&better.Override<BetterManager>(), &better);
    EXPECT_EQ(g_mono.init, 2);
}

TEST_F(SingletonTest, TheInstanceGoesWithItsWorld) {
    Manager::Instance();
    world.reset();
    EXPECT_FALSE(Manager::HasInstance());
    // Instance() needs a world to create anything in, so a new one has to stand before the next
    // request.
    world = std::make_unique<eng::World>();
    EXPECT_EQ(Manager::Instance().GetGameObject().GetName(), "Manager");
}

TEST_F(SingletonTest, EachWorldHasItsOwnInstancesAndNoWorldIsAClearError) {
    Service::Instance();
    Manager::Instance();
    world.reset();  // the run ends: its instances go with it, without Dispose
    EXPECT_EQ(g_plain.dispose, 0);
    // Without a world, Current() and HasInstance() answer quietly with null and false, while
    // Instance() throws because it has a reference to return.
    EXPECT_EQ(Service::Current(), nullptr);
    EXPECT_EQ(Manager::Current(), nullptr);
    EXPECT_THROW(Service::Instance(), std::logic_error);
    EXPECT_THROW(Manager::Instance(), std::logic_error);

    world = std::make_unique<eng::World>();
    EXPECT_FALSE(Service::HasInstance()) << "a new world starts without the old one's instances";
    EXPECT_FALSE(Manager::HasInstance());
    Service::Instance();
    Manager::Instance();
    // One Init in each of the two worlds, since the counters are not reset when the world changes.
    EXPECT_EQ(g_plain.init, 2);
    EXPECT_EQ(g_mono.init, 2);
}

}  // namespace
