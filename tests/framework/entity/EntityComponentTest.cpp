// The entity manager's contract: shows complete after the call, in a later framework update;
// hides are synchronous with children first; instances are pooled, initialised once and
// recycled when the pool lets them go.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetCache.h"
#include "engine/assets/MemoryAssetSource.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/LoadReport.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "framework/base/FrameworkRoot.h"
#include "framework/base/Registry.h"
#include "framework/entity/EntityComponent.h"
#include "framework/event/EventComponent.h"
#include "framework/event/HideEntityCompleteEventArgs.h"
#include "framework/event/ShowEntityFailureEventArgs.h"
#include "framework/event/ShowEntitySuccessEventArgs.h"
#include "framework/log/LogCapture.h"
#include "framework/resource/ResourceComponent.h"
#include "tests/support/AllocCounter.h"

namespace {

// Hooks and event handlers write to the same list, so one comparison shows how they interleave. It
// is global because the logic classes are created by the entity component and have no link to the
// fixture.
std::vector<std::string> g_log;
bool g_logUpdates = false;  // OnUpdate lines only where a test looks at them

// Logs every hook as "<hook> <id>".
class Recorder : public fw::EntityLogic {
protected:
    // The id is read when the hook runs, so a pooled instance logs the id it carries at that
    // moment: 0 while it has only been preloaded, and its last one when it is recycled.
    void Note(const std::string& what) { g_log.push_back(what + " " + std::to_string(Id())); }
    void OnInit(const fw::UserData& u) override {
        EntityLogic::OnInit(u);
        Note("init");
    }
    void OnShow(const fw::UserData& u) override {
        EntityLogic::OnShow(u);
        Note("show");
    }
    void OnHide(bool isShutdown, const fw::UserData& u) override {
        EntityLogic::OnHide(isShutdown, u);
        Note(isShutdown ? "shutdown-hide" : "hide");
    }
    void OnRecycle() override { Note("recycle"); }
    void OnAttachTo(fw::EntityLogic* parent, eng::Transform* t, const fw::UserData& u) override {
        EntityLogic::OnAttachTo(parent, t, u);
        // For example "attachTo(1@Weapon Point) 2" says that entity 2 went under entity 1, at the
        // node called Weapon Point.
        Note("attachTo(" + std::to_string(parent->Id()) + "@" + t->GetGameObject().GetName() + ")");
    }
    void OnAttached(fw::EntityLogic* child, eng::Transform* t, const fw::UserData& u) override {
        EntityLogic::OnAttached(child, t, u);
        Note("attached(" + std::to_string(child->Id()) + ")");
    }
    void OnDetachFrom(fw::EntityLogic* parent, const fw::UserData& u) override {
        EntityLogic::OnDetachFrom(parent, u);
        Note("detachFrom(" + std::to_string(parent->Id()) + ")");
    }
    void OnDetached(fw::EntityLogic* child, const fw::UserData& u) override {
        EntityLogic::OnDetached(child, u);
        Note("detached(" + std::to_string(child->Id()) + ")");
    }
    void OnUpdate(float elapse, float) override {
        // Seconds become whole milliseconds by truncation: a frame of 1/60 s is 16.67 ms and logs
        // as "update16".
        if (g_logUpdates) Note("update" + std::to_string(static_cast<int>(elapse * 1000)));
    }
};

class CarLogic : public Recorder {
protected:
    void OnShow(const fw::UserData& u) override {
        Recorder::OnShow(u);
        GetGameObject().SetLayer(9);  // the game moves shown units to their own layer
    }
};

// Record carried by a weapon show: which car it belongs to.
struct WeaponData : fw::Referenceable {
    int ownerId = 0;
    std::string path;
};

// Like the game's weapons: attaches itself to its owner from its own OnShow.
class WeaponLogic : public Recorder {
protected:
    void OnShow(const fw::UserData& u) override {
        Recorder::OnShow(u);
        // With other or null user data the cast gives null and the weapon is shown unattached. The
        // attach runs inside this hook, after the base class has logged "show", so the attach
        // lines follow it in the log.
        if (auto data = std::dynamic_pointer_cast<WeaponData>(u))
            fw::Registry::Get<fw::EntityComponent>()->AttachEntity(Id(), data->ownerId, data->path, u);
        // Done after the attach, so the zero is measured from the new parent and the weapon lands
        // exactly on the attach point.
        GetTransform().SetLocalPosition({0, 0, 0});
    }
};

struct Tag : fw::Referenceable {};

// On show, hides one entity and shows another, as a unit's death shows its drop.
struct Reshuffle : fw::Referenceable {
    int hide = 0, show = 0;
};
class ReshuffleLogic : public Recorder {
protected:
    void OnShow(const fw::UserData& u) override {
        Recorder::OnShow(u);
        auto* entities = fw::Registry::Get<fw::EntityComponent>();
        if (auto r = std::dynamic_pointer_cast<Reshuffle>(u)) {
            // In the test this id is still waiting for its own show, so the hide cancels that show
            // and no hook of the entity runs.
            entities->HideEntity(r->hide);
            entities->ShowEntity<Recorder>(r->show, "Entities/Weapon.tmpl.json", "Weapon");
        }
    }
};

// On its first update, hides an entity updated before it and one still to come, lists the
// shown entities (which closes the holes the hides left) and shows another.
struct Churn : fw::Referenceable {
    int hideEarlier = 0, hideLater = 0, show = 0;
};
class ChurnLogic : public Recorder {
protected:
    void OnShow(const fw::UserData& u) override {
        Recorder::OnShow(u);
        // The user data arrives with the show, but the churn has to happen in the middle of an
        // update pass, so it is kept until OnUpdate.
        m_churn = std::dynamic_pointer_cast<Churn>(u);
    }
    void OnUpdate(float elapse, float realElapse) override {
        Recorder::OnUpdate(elapse, realElapse);
        if (!m_churn) return;
        auto* entities = fw::Registry::Get<fw::EntityComponent>();
        entities->HideEntity(m_churn->hideEarlier);
        entities->HideEntity(m_churn->hideLater);
        // Five entities were shown and two have just been hidden, so three remain, even though the
        // update loop is still running over them.
        EXPECT_EQ(entities->GetAllLoadedEntities().size(), 3u);
        entities->ShowEntity<Recorder>(m_churn->show, "Entities/Weapon.tmpl.json", "Weapon");
        // Makes the churn happen once; later updates of this entity stop at the null check above.
        m_churn = nullptr;
    }
    std::shared_ptr<Churn> m_churn;
};

// Runs the entity component on a framework object with event and resource components, over
// templates held in memory. ShowCar and ShowWeapon only ask for a show; Step runs the frames in
// which the hooks and events happen. Hooks and the three event handlers all end up in g_log, which
// the tests compare as a whole.
class EntityComponentTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Globals keep their values from one test to the next, so both are reset before anything
        // can log.
        g_log.clear();
        g_logUpdates = false;
        eng::RegisterCoreComponents(eng::ComponentRegistry::Instance());
        fw::RegisterEntityComponents(eng::ComponentRegistry::Instance());
        // Gives the logic class a name that content can use: the Tank template and ByName both
        // refer to "TestCarLogic".
        eng::ComponentRegistry::Instance().Register<CarLogic>("TestCarLogic");
        // The root stands at (1, 0, 2) and the weapon point one unit above it, under Body. The
        // attach tests derive their expected world positions from these numbers.
        source.Add("Entities/Car.tmpl.json", R"({"format": "template/1", "objects": [
            {"name": "Car", "position": [1, 0, 2], "children": [{"name": "Body", "children": [{"name": "Weapon Point", "position": [0, 1, 0]}]}]}]})");
        source.Add("Entities/Weapon.tmpl.json", R"({"format": "template/1", "objects": [{"name": "Weapon"}]})");
        source.Add("Entities/Tank.tmpl.json",
                   R"({"format": "template/1", "objects": [{"name": "Tank", "components": [{"type": "TestCarLogic"}]}]})");

        auto* go = eng::GameObject::Create("Framework");
        go->AddComponent<fw::FrameworkRoot>();
        events = go->AddComponent<fw::EventComponent>();
        go->AddComponent<fw::ResourceComponent>()->SetAssetCache(&cache);
        entities = go->AddComponent<fw::EntityComponent>();
        // These settings keep idle instances around for the length of an ordinary test. Tests
        // about release and expiry tighten the group themselves.
        ASSERT_TRUE(entities->AddEntityGroup({"Chariot", 0.f, 16, 60.f, 0}));
        ASSERT_TRUE(entities->AddEntityGroup({"Weapon", 0.f, 16, 60.f, 0}));

        events->Subscribe(fw::ShowEntitySuccessEventArgs::EventId, fw::EventHandler([this](eng::Object*, const fw::EventArgs& e) {
                              const auto& s = static_cast<const fw::ShowEntitySuccessEventArgs&>(e);
                              // By the time success is reported, the logic is already bound to its
                              // entity and carries the id that was asked for.
                              EXPECT_EQ(s.logic->GetEntity()->Id(), s.entityId);
                              g_log.push_back("success " + std::to_string(s.entityId));
                              lastSuccessData = s.userData;
                              // A type_info lives until the program ends, so the pointer can be
                              // read after the event arguments are gone.
                              lastLogicType = s.logicType;
                          }));
        events->Subscribe(fw::ShowEntityFailureEventArgs::EventId, fw::EventHandler([](eng::Object*, const fw::EventArgs& e) {
                              const auto& f = static_cast<const fw::ShowEntityFailureEventArgs&>(e);
                              g_log.push_back("failure " + std::to_string(f.entityId) + ": " + f.errorMessage);
                          }));
        events->Subscribe(fw::HideEntityCompleteEventArgs::EventId, fw::EventHandler([this](eng::Object*, const fw::EventArgs& e) {
                              const auto& h = static_cast<const fw::HideEntityCompleteEventArgs&>(e);
                              g_log.push_back("hidden " + std::to_string(h.entityId));
                              lastHideData = h.userData;
                          }));
    }
    // Frames last 1/60 s, so Step(30) is half a second of world time and Step(60) a whole one.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step(1 / 60.f);
    }
    void ShowCar(int id, fw::UserData u = {}) { entities->ShowEntity<CarLogic>(id, "Entities/Car.tmpl.json", "Chariot", 80, std::move(u)); }
    // Only records the owner and path. The attach happens when the weapon is shown, from
    // WeaponLogic::OnShow, so the owner is looked up then and not during this call.
    void ShowWeapon(int id, int owner, std::string path = "Body/Weapon Point") {
        auto data = std::make_shared<WeaponData>();
        data->ownerId = owner;
        data->path = std::move(path);
        entities->ShowEntity<WeaponLogic>(id, "Entities/Weapon.tmpl.json", "Weapon", 30, data);
    }

    // The cache outlives the world: instances give their templates back as the world goes.
    eng::MemoryAssetSource source;
    // The cache refers to the source and so is declared after it. Members are destroyed in reverse
    // order: the world first, then the cache, then the source.
    eng::AssetCache cache{source};
    eng::World world;
    fw::EventComponent* events = nullptr;
    fw::EntityComponent* entities = nullptr;
    fw::UserData lastSuccessData, lastHideData;
    const std::type_info* lastLogicType = nullptr;
};

using Log = std::vector<std::string>;

}  // namespace

TEST_F(EntityComponentTest, ShowSuccessArrivesInALaterUpdateAfterShowEntityReturned) {
    // The adventure mode's pattern: run the producer, show the player, pause the producer; the
    // show's success continues it. Success inside ShowEntity would continue before the pause.
    std::string producer = "idle";
    // Moves on only from "paused". A success delivered inside ShowCar would find "running", do
    // nothing, and leave the producer paused for good.
    events->Subscribe(fw::ShowEntitySuccessEventArgs::EventId, fw::EventHandler([&](eng::Object*, const fw::EventArgs&) {
                          if (producer == "paused") producer = "continued";
                      }));
    auto tag = std::make_shared<Tag>();
    producer = "running";
    ShowCar(1, tag);
    producer = "paused";
    g_log.push_back("returned");
    // Between the call and the next step the id counts as loading and not yet as an entity.
    EXPECT_TRUE(entities->IsLoadingEntity(1));
    EXPECT_FALSE(entities->HasEntity(1));
    EXPECT_EQ(g_log, (Log{"returned"}));

    Step();
    EXPECT_EQ(g_log, (Log{"returned", "init 1", "show 1", "success 1"}));
    EXPECT_EQ(producer, "continued");
    EXPECT_EQ(lastSuccessData, tag);
    ASSERT_NE(lastLogicType, nullptr);
    EXPECT_EQ(*lastLogicType, typeid(CarLogic));
    fw::Entity* car = entities->GetEntity(1);
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->AssetName(), "Entities/Car.tmpl.json");
    EXPECT_EQ(car->GroupName(), "Chariot");
    EXPECT_NE(dynamic_cast<CarLogic*>(car->Logic()), nullptr);
    EXPECT_EQ(car->Logic()->GetEntity(), car);

    // A show asked from a success handler (inside the event drain), even one served from the
    // pool, also waits for the next update.
    entities->HideEntity(1);
    g_log.clear();
    // The hide event is delivered at the end of a step, so the show asked here has missed that
    // step's entity update. The first step logs just "hidden 1" and "asked 2"; the second shows
    // car 2, without an init because it takes over car 1's idle instance.
    events->Subscribe(fw::HideEntityCompleteEventArgs::EventId, fw::EventHandler([&](eng::Object*, const fw::EventArgs&) {
                          ShowCar(2);
                          g_log.push_back("asked 2");
                      }));
    Step();
    EXPECT_EQ(g_log, (Log{"hidden 1", "asked 2"}));
    Step();
    EXPECT_EQ(g_log, (Log{"hidden 1", "asked 2", "show 2", "success 2"}));
}

TEST_F(EntityComponentTest, ShowsReadyTogetherCompleteInOrderAndAHookMayCancelALaterOne) {
    auto r = std::make_shared<Reshuffle>();
    // Entity 2 runs its show hook while 3 and 4 are still queued behind it. Cancelling 3 at that
    // point must not disturb 4, and 5 must not join the batch being completed.
    r->hide = 3;
    r->show = 5;
    entities->ShowEntity<Recorder>(1, "Entities/Weapon.tmpl.json", "Weapon");
    entities->ShowEntity<ReshuffleLogic>(2, "Entities/Weapon.tmpl.json", "Weapon", 0, r);
    entities->ShowEntity<Recorder>(3, "Entities/Weapon.tmpl.json", "Weapon");
    entities->ShowEntity<Recorder>(4, "Entities/Weapon.tmpl.json", "Weapon");
    Step();
    // All the hooks come before the first success, because events are queued during the entity
    // update and delivered afterwards.
    EXPECT_EQ(g_log, (Log{"init 1", "show 1", "init 2", "show 2", "init 4", "show 4", "success 1", "success 2", "success 4"}));
    EXPECT_FALSE(entities->HasEntity(3));
    EXPECT_FALSE(entities->IsLoadingEntity(3));
    EXPECT_TRUE(entities->IsLoadingEntity(5));  // asked by a hook: the next update
    EXPECT_EQ(entities->GetAllLoadingEntityIds(), (std::vector<int>{5}));
    g_log.clear();
    Step();
    EXPECT_EQ(g_log, (Log{"init 5", "show 5", "success 5"}));
    // Entities 1, 2, 4 and 5; the cancelled 3 was never shown.
    EXPECT_EQ(entities->EntityCount(), 4);
}

TEST_F(EntityComponentTest, PooledInstanceIsInitialisedOnceShownEachTimeAndRecycledWhenItExpires) {
    fw::EntityGroup* group = entities->GetEntityGroup("Chariot");
    // Shortened to one second so that the steps below can stay under it and then pass it.
    group->SetInstanceExpireTime(1.f);
    ShowCar(1);
    Step();
    fw::Entity* car = entities->GetEntity(1);
    // Remembered to prove that the second show gets this very object back and not a copy of it.
    eng::GameObject* object = car->Root();
    EXPECT_EQ(object->GetLayer(), 9);

    entities->HideEntity(1);
    EXPECT_FALSE(entities->HasEntity(1));
    EXPECT_FALSE(object->ActiveSelf());
    EXPECT_EQ(object->GetLayer(), 0);  // the layer it had before it was shown
    EXPECT_EQ(group->IdleInstanceCount(), 1);

    ShowCar(2);  // same asset and logic: the idle instance is reused, OnInit does not run again
    Step();
    ASSERT_NE(entities->GetEntity(2), nullptr);
    EXPECT_EQ(entities->GetEntity(2)->Root(), object);
    EXPECT_TRUE(object->ActiveSelf());
    EXPECT_EQ(group->InstanceCount(), 1);
    // The new show completes in the entity update, before that frame's event drain.
    EXPECT_EQ(g_log, (Log{"init 1", "show 1", "success 1", "hide 1", "show 2", "hidden 1", "success 2"}));

    g_log.clear();
    entities->HideEntity(2);
    Step(30);  // half a second: idle, not expired
    EXPECT_EQ(g_log, (Log{"hide 2", "hidden 2"}));
    // The raw pointer would dangle once the pool destroys the object, while this reference can
    // still be tested and then reads as empty.
    eng::Ref<eng::GameObject> watched(object);
    // Together with the 30 frames before, this makes 70 frames, about 1.17 s idle and so past the
    // one second limit. The recycle line still carries id 2, the last one the instance had.
    Step(40);
    EXPECT_EQ(g_log, (Log{"hide 2", "hidden 2", "recycle 2"}));
    EXPECT_EQ(group->InstanceCount(), 0);
    EXPECT_FALSE(watched);  // the pool destroyed the object

    g_log.clear();
    ShowCar(3);  // a fresh instance is initialised again
    Step();
    EXPECT_EQ(g_log, (Log{"init 3", "show 3", "success 3"}));
}

// A stage fills its pools before the fight, so the fight's shows reuse instances instead of
// loading and instantiating templates mid-game.
TEST_F(EntityComponentTest, PreloadedInstancesWaitIdleAndTheShowsReuseThem) {
    fw::EntityGroup* group = entities->GetEntityGroup("Chariot");
    ShowCar(1);
    Step();
    // The number is a target for the pool and not an amount to add: one car exists, so two more
    // are made. The repeated call counts those two as well and adds none, where plain adding would
    // reach six.
    entities->PreloadEntities<CarLogic>("Entities/Car.tmpl.json", "Chariot", 3);
    entities->PreloadEntities<CarLogic>("Entities/Car.tmpl.json", "Chariot", 3);  // already on their way
    EXPECT_EQ(entities->PreloadingCount(), 2) << "the shown car counts towards the three";
    Step();
    EXPECT_EQ(entities->PreloadingCount(), 0);
    EXPECT_EQ(group->InstanceCount(), 3);
    EXPECT_EQ(group->IdleInstanceCount(), 2);
    // The preloaded instances have run OnInit without being given an entity id, hence the two
    // zeros. They produce no show hook and no success event.
    EXPECT_EQ(g_log, (Log{"init 1", "show 1", "success 1", "init 0", "init 0"})) << "initialised, never shown";
    EXPECT_EQ(entities->EntityCount(), 1);
    for (fw::Entity* e : entities->GetAllLoadedEntities()) EXPECT_EQ(e->Id(), 1);

    g_log.clear();
    ShowCar(2);
    ShowCar(3);
    Step();
    // No init lines: both shows took over preloaded instances, whose OnInit had already run.
    EXPECT_EQ(g_log, (Log{"show 2", "show 3", "success 2", "success 3"}));
    EXPECT_EQ(group->InstanceCount(), 3);
    ASSERT_NE(entities->GetEntity(3), nullptr);
    EXPECT_TRUE(entities->GetEntity(3)->Root()->ActiveSelf());
    EXPECT_EQ(entities->GetEntity(3)->Root()->GetLayer(), 9);

    // Another logic class on the same template is another pool entry; refused preloads say why.
    entities->PreloadEntities<Recorder>("Entities/Car.tmpl.json", "Chariot", 1);
    EXPECT_EQ(entities->PreloadingCount(), 1);
    fw::LogCapture capture;
    entities->PreloadEntities<Recorder>("Entities/Car.tmpl.json", "Nowhere", 1);
    entities->PreloadEntities<Recorder>("", "Chariot", 1);
    // One error for the unknown group and one for the empty asset name, both logged during the
    // call itself.
    EXPECT_EQ(capture.Count(fw::LogLevel::Error), 2u);
    // That the template does not exist is found out when it is loaded, so the failure comes in the
    // step. The request must still leave the preloading count, or the count would never return to
    // zero.
    entities->PreloadEntities<Recorder>("Entities/Missing.tmpl.json", "Chariot", 1);
    Step();
    EXPECT_EQ(entities->PreloadingCount(), 0);
    // Three instances with CarLogic and one with Recorder.
    EXPECT_EQ(group->InstanceCount(), 4) << "the missing template made nothing";
}

TEST_F(EntityComponentTest, IdleInstancesOverCapacityAreReleasedLeastRecentlyUsedFirst) {
    fw::EntityGroup* group = entities->GetEntityGroup("Chariot");
    ShowCar(1);
    ShowCar(2);
    Step();
    // Both cars are in use at this point, so nothing can be released yet; the limit matters once
    // they go idle.
    group->SetInstanceCapacity(1);
    group->SetInstanceAutoReleaseInterval(0.5f);
    // Hidden one frame before car 1, which makes car 2 the least recently used although it has the
    // higher id.
    entities->HideEntity(2);
    Step();
    entities->HideEntity(1);
    // Drops the hide lines, but the completion event of car 1 is still queued and so shows up in
    // the next comparison.
    g_log.clear();
    // 30 frames at 1/60 s cover the release interval of 0.5 s, so at least one release pass runs.
    Step(30);
    EXPECT_EQ(g_log, (Log{"hidden 1", "recycle 2"}));  // 2 was idle longer; 1 fits the capacity
    EXPECT_EQ(group->InstanceCount(), 1);
}

// A stage's units all going idle at once: the release that keeps them allocates nothing, even
// the first with that many idle (its scratch grew with the pool, when the instances were made).
TEST_F(EntityComponentTest, AReleaseThatKeepsEveryIdleInstanceAllocatesNothing) {
    if (!testsupport::AllocationCountingAvailable()) GTEST_SKIP() << "allocation counting is off in this build";
    fw::EntityGroup* group = entities->GetEntityGroup("Chariot");
    // Twelve stays below the group's 16, so the release finds nothing over capacity and has to
    // keep them all.
    for (int id = 1; id <= 12; ++id) ShowCar(id);
    Step();
    for (int id = 1; id <= 12; ++id) entities->HideEntity(id);
    // Opened after the hides and followed by a direct Release instead of a step, so the count
    // holds nothing from hiding or from running a frame.
    testsupport::AllocationScope scope;
    group->Release();
    EXPECT_EQ(scope.Count(), 0u);
    EXPECT_EQ(group->IdleInstanceCount(), 12);
}

TEST_F(EntityComponentTest, TemplateLogicIsUsedAndAMissingOneIsAdded) {
    // The Tank template already contains the logic component and the Car template has none. Either
    // way the shown object must end up with exactly one.
    entities->ShowEntity<CarLogic>(1, "Entities/Tank.tmpl.json", "Chariot");
    ShowCar(2);
    Step();
    std::vector<CarLogic*> found;
    entities->GetEntity(1)->Root()->GetComponents(found);
    EXPECT_EQ(found.size(), 1u);  // the template's own, not a second one
    found.clear();
    entities->GetEntity(2)->Root()->GetComponents(found);
    EXPECT_EQ(found.size(), 1u);

    // By registered name, as content names logic classes.
    entities->ShowEntity(3, fw::EntityLogicType::ByName("TestCarLogic"), "Entities/Car.tmpl.json", "Chariot");
    Step();
    ASSERT_NE(entities->GetEntity(3), nullptr);
    EXPECT_NE(dynamic_cast<CarLogic*>(entities->GetEntity(3)->Logic()), nullptr);
    // The event reports the C++ class even when the show named it by a string.
    EXPECT_EQ(*lastLogicType, typeid(CarLogic));
}

TEST_F(EntityComponentTest, HidingACarTakesItsAttachedWeaponAlongChildFirst) {
    ShowCar(1);
    Step();
    ShowWeapon(2, 1);
    Step();
    fw::Entity* car = entities->GetEntity(1);
    fw::Entity* weapon = entities->GetEntity(2);
    ASSERT_NE(weapon, nullptr);
    eng::Transform* point = car->Root()->GetTransform().Find("Body/Weapon Point");
    EXPECT_EQ(weapon->Root()->GetTransform().GetParent(), point);
    // The car's (1, 0, 2) plus the point's (0, 1, 0), with nothing added by the weapon itself.
    EXPECT_EQ(weapon->Root()->GetTransform().GetPosition(), (eng::Vector3{1, 1, 2}));  // zeroed under the point
    EXPECT_EQ(weapon->Parent(), car);
    EXPECT_EQ(entities->GetChildEntities(1), (std::vector<fw::Entity*>{weapon}));
    // The attach hooks run within the weapon's own show, the child's before the parent's, and so
    // come before its success event.
    EXPECT_EQ(g_log, (Log{"init 1", "show 1", "success 1", "init 2", "show 2", "attachTo(1@Weapon Point) 2", "attached(2) 1",
                          "success 2"}));

    g_log.clear();
    // The group's parent node for its instances; a hidden weapon has to return here instead of
    // staying under the car.
    eng::Transform* holder = entities->GetEntityGroup("Weapon")->Holder();
    auto tag = std::make_shared<Tag>();
    entities->HideEntity(1, tag);
    // Synchronous: the weapon detaches and hides first, then the car hides.
    EXPECT_EQ(g_log, (Log{"detachFrom(1) 2", "detached(2) 1", "hide 2", "hide 1"}));
    EXPECT_FALSE(entities->HasEntity(1));
    EXPECT_FALSE(entities->HasEntity(2));
    // The entity pointer is still usable after the hide because the instance went idle in the pool
    // and was not destroyed.
    EXPECT_EQ(weapon->Root()->GetTransform().GetParent(), holder);
    EXPECT_FALSE(weapon->Root()->ActiveSelf());

    Step();  // both completions were queued
    EXPECT_EQ(g_log, (Log{"detachFrom(1) 2", "detached(2) 1", "hide 2", "hide 1", "hidden 2", "hidden 1"}));
    // The handler keeps the data of the last event. The car's completion comes after the weapon's,
    // so this shows that the tag passed to HideEntity travelled with the car.
    EXPECT_EQ(lastHideData, tag);
}

TEST_F(EntityComponentTest, AttachToAMissingPathFallsBackToTheRootAndDetachKeepsTheWorldPose) {
    // Opened before the shows, because the warning about the path is logged during the step that
    // shows the weapon.
    fw::LogCapture capture;
    ShowCar(1);
    Step();
    ShowWeapon(2, 1, "Turret");
    Step();
    fw::Entity* car = entities->GetEntity(1);
    fw::Entity* weapon = entities->GetEntity(2);
    EXPECT_EQ(weapon->Root()->GetTransform().GetParent(), &car->Root()->GetTransform());
    EXPECT_TRUE(capture.Contains(fw::LogLevel::Warning, "Turret"));

    g_log.clear();
    entities->DetachEntity(2);
    EXPECT_EQ(g_log, (Log{"detachFrom(1) 2", "detached(2) 1"}));
    // The weapon sat at local zero under the car's root, so its world position was the car's own
    // (1, 0, 2), and losing the parent must not move it.
    EXPECT_EQ(weapon->Root()->GetTransform().GetPosition(), (eng::Vector3{1, 0, 2}));
    EXPECT_EQ(weapon->Parent(), nullptr);
    EXPECT_TRUE(entities->GetChildEntities(1).empty());

    // Attaching a parent under its own child is refused.
    entities->AttachEntity(2, 1);
    // Empties the capture so that the error checked next can only come from the reversed attach.
    capture.Clear();
    entities->AttachEntity(1, 2);
    EXPECT_TRUE(capture.Contains(fw::LogLevel::Error, "own child"));
    // A refused attach leaves the hierarchy as it was; accepting it would make the two entities
    // each other's parent.
    EXPECT_EQ(car->Parent(), nullptr);
}

TEST_F(EntityComponentTest, HideAllCancelsLoadingShowsAndHidesShownOnes) {
    ShowCar(1);
    ShowCar(2);
    Step();
    ShowWeapon(3, 1);
    ShowCar(4);
    // Asked for after the last step, so the weapon and the fourth car are still loading while cars
    // 1 and 2 are shown.
    EXPECT_EQ(entities->GetAllLoadingEntityIds(), (std::vector<int>{3, 4}));
    entities->HideAllLoadingEntities();
    entities->HideAllLoadedEntities();
    EXPECT_EQ(entities->EntityCount(), 0);
    EXPECT_TRUE(entities->GetAllLoadingEntityIds().empty());
    g_log.clear();
    // Two frames, so a cancelled show that was merely delayed would still be noticed.
    Step(2);
    EXPECT_EQ(g_log, (Log{"hidden 1", "hidden 2"}));  // the cancelled shows never complete

    // A cancelled id may be shown again.
    ShowCar(4);
    Step();
    EXPECT_TRUE(entities->HasEntity(4));
}

TEST_F(EntityComponentTest, RefusedShowsLogAnErrorAndQueueAFailure) {
    ShowCar(1);
    Step();
    // Deliberately not followed by a step: entity 2 has to stay in the loading state for the
    // second case and for the last check.
    ShowCar(2);
    struct Case {
        const char* what;
        std::function<void()> show;
        int id;
        // The same text is expected in the error log and in the failure event.
        const char* message;
    };
    // A refusal can come from the id, the group or the logic type. The last case names Transform,
    // a component that is not an entity logic.
    const std::vector<Case> cases = {
        {"taken id", [&] { ShowCar(1); }, 1, "Entity id '1' is already exist."},
        {"id still loading", [&] { ShowCar(2); }, 2, "Entity '2' is already being loaded."},
        {"unknown group", [&] { entities->ShowEntity<CarLogic>(5, "Entities/Car.tmpl.json", "Nowhere"); }, 5, "Entity group 'Nowhere' is not exist."},
        {"invalid logic", [&] { entities->ShowEntity(6, fw::EntityLogicType::ByName("Transform"), "Entities/Car.tmpl.json", "Chariot"); }, 6,
         "Entity logic type of entity '6' is invalid."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fw::LogCapture capture;
        g_log.clear();
        c.show();
        EXPECT_TRUE(capture.Contains(fw::LogLevel::Error, c.message));
        EXPECT_TRUE(g_log.empty());  // queued, not delivered inside the call
        // Delivers the queued events without running a frame. A full step would complete the show
        // of entity 2 and spoil the case that needs it loading.
        events->Drain();
        EXPECT_EQ(g_log, (Log{"failure " + std::to_string(c.id) + ": " + c.message}));
    }
    EXPECT_TRUE(entities->HasEntity(1));  // the refused shows changed nothing
    EXPECT_TRUE(entities->IsLoadingEntity(2));
}

TEST_F(EntityComponentTest, AssetsThatCannotBeShownFailInALaterUpdate) {
    source.Add("Entities/Notes.txt", "not a template");
    // The first asset was never added, the second path climbs out of the content root, and the
    // third exists but is not JSON. ShowEntity accepts all three requests, and the reason arrives
    // with the step.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Entities/Missing.tmpl.json", "no such asset"},
        {"../Outside.tmpl.json", "may not leave the content root"},
        {"Entities/Notes.txt", "malformed JSON"},
    };
    int id = 10;
    for (const auto& [asset, reason] : cases) {
        SCOPED_TRACE(asset);
        g_log.clear();
        entities->ShowEntity<CarLogic>(id, asset, "Chariot");
        EXPECT_TRUE(g_log.empty());
        Step();
        // A single line means that no hook ran: the logic was neither initialised nor shown before
        // the failure.
        ASSERT_EQ(g_log.size(), 1u);
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        EXPECT_EQ(g_log[0].rfind("failure " + std::to_string(id) + ": ", 0), 0u) << g_log[0];
        EXPECT_NE(g_log[0].find(reason), std::string::npos) << g_log[0];
        EXPECT_FALSE(entities->IsLoadingEntity(id));
        ++id;
    }
}

TEST_F(EntityComponentTest, ShownEntitiesUpdateInShowOrderWithTheFrameworkTimes) {
    // Shown as 2, then 1, then 3, so updating in show order gives a different result from updating
    // in id order.
    ShowCar(2);
    Step();
    ShowCar(1);
    ShowCar(3);
    Step();
    entities->HideEntity(3);
    g_log.clear();
    g_logUpdates = true;
    Step();
    // Entity 3 is already hidden and gets no update, but its completion event was still queued and
    // arrives after the updates.
    EXPECT_EQ(g_log, (Log{"update16 2", "update16 1", "hidden 3"}));
}

TEST_F(EntityComponentTest, HooksThatHideShowAndListDuringTheUpdateNeitherSkipNorRepeatAnEntity) {
    auto churn = std::make_shared<Churn>();
    // Entities are updated in the order 1 to 5 and 3 does the churning, so 1 has had its update by
    // then and 4 has not.
    churn->hideEarlier = 1;
    churn->hideLater = 4;
    churn->show = 6;
    for (int id : {1, 2}) entities->ShowEntity<Recorder>(id, "Entities/Weapon.tmpl.json", "Weapon");
    entities->ShowEntity<ChurnLogic>(3, "Entities/Weapon.tmpl.json", "Weapon", 0, churn);
    for (int id : {4, 5}) entities->ShowEntity<Recorder>(id, "Entities/Weapon.tmpl.json", "Weapon");
    // Switched on before the step because new entities get their first update in the same step
    // that shows them.
    g_logUpdates = true;
    Step();  // the shows complete, then the update runs over them
    // Entity 4 has no update line because it was hidden before its turn, and 5 has exactly one
    // although two entities before it in the list disappeared. Entity 4 still reports success: its
    // show had completed and the event was already queued.
    EXPECT_EQ(g_log, (Log{"init 1", "show 1", "init 2", "show 2", "init 3", "show 3", "init 4", "show 4", "init 5", "show 5",
                          "update16 1", "update16 2", "update16 3", "hide 1", "hide 4", "update16 5", "success 1", "success 2",
                          "success 3", "success 4", "success 5", "hidden 1", "hidden 4"}));
    g_log.clear();
    Step();  // 6 takes a pooled instance: no init
    // The new entity joins at the end of the order and is updated in the step that shows it, while
    // 2, 3 and 5 keep their places.
    EXPECT_EQ(g_log, (Log{"show 6", "update16 2", "update16 3", "update16 5", "update16 6", "success 6"}));
}

TEST_F(EntityComponentTest, ShuttingDownHidesThenRecyclesEveryInstanceWithoutEvents) {
    ShowCar(1);
    ShowCar(2);
    Step();
    // Leaves one car shown and one idle, so that shutdown has to deal with both kinds of instance.
    entities->HideEntity(2);
    g_log.clear();
    eng::Object::Destroy(&entities->GetGameObject());
    Step();
    // The event queued before the destruction is still delivered. Then the shown car is hidden
    // with the shutdown flag and both instances are recycled. Car 2 is not hidden twice, and there
    // is no "hidden 1" because shutdown sends no event.
    EXPECT_EQ(g_log, (Log{"hidden 2", "shutdown-hide 1", "recycle 1", "recycle 2"}));
}

TEST(EntityComponentConfigTest, GroupsComeFromTheLaunchSceneFieldList) {
    // This test does without the fixture, so it registers the component types itself; the scene
    // loader needs them to turn the type names into components.
    eng::RegisterCoreComponents(eng::ComponentRegistry::Instance());
    fw::RegisterEntityComponents(eng::ComponentRegistry::Instance());
    eng::MemoryAssetSource source;
    // Chariot sets each field to a value of its own, so a mix-up between two fields would show.
    // Bullet gives just a name and relies on the defaults.
    source.Add("Launcher.scene.json", R"({"format": "scene/1", "objects": [{"id": 1, "name": "Framework", "components": [
        {"type": "EntityComponent", "entityGroups": [
          {"name": "Chariot", "instanceAutoReleaseInterval": 30, "instanceCapacity": 4, "instanceExpireTime": 90, "instancePriority": 2},
          {"name": "Bullet"}]}]}]})");
    // Declared before the world for the same reason as in the fixture: the world has to be
    // destroyed first.
    eng::AssetCache cache{source};
    eng::World world;
    eng::LoadReport report;
    ASSERT_NE(eng::SceneLoader(world, cache).Load("Launcher.scene.json", &report), nullptr);
    EXPECT_FALSE(report.HasErrors()) << report.ToString();
    // Loading the scene is enough for the component to be found here; the test never adds or
    // registers the instance itself.
    auto* entities = fw::Registry::Get<fw::EntityComponent>();
    ASSERT_NE(entities, nullptr);
    EXPECT_EQ(entities->EntityGroupCount(), 2);
    const fw::EntityGroup* chariot = entities->GetEntityGroup("Chariot");
    ASSERT_NE(chariot, nullptr);
    EXPECT_EQ(chariot->InstanceCapacity(), 4);
    EXPECT_FLOAT_EQ(chariot->InstanceAutoReleaseInterval(), 30.f);
    EXPECT_FLOAT_EQ(chariot->InstanceExpireTime(), 90.f);
    EXPECT_EQ(chariot->InstancePriority(), 2);
    EXPECT_EQ(entities->GetEntityGroup("Bullet")->InstanceCapacity(), 16);  // defaults
    // Each group gets a node under the framework object, named after the group, and loading the
    // scene has already created it.
    EXPECT_NE(eng::GameObject::Find("Framework/Entity Group - Bullet"), nullptr);
}
