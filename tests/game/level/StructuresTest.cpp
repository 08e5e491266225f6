// Structures in a bare physics world: the hostage room's wait, fill and release, the exit door's
// opening, carrying the car in and its gate on the open state, and what the boundary does with
// things that are not entities.

#include <gtest/gtest.h>

#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/LoadReport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Material.h"
#include "engine/core/Random.h"
#include "engine/core/SpriteRenderer.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "framework/log/LogCapture.h"
#include "game/level/CloudeEffectSpawn.h"
#include "game/level/ExitDoor.h"
#include "game/level/HideByBoundary.h"
#include "game/level/HostageRelease.h"
#include "game/level/HostageRoom.h"
#include "game/level/Polyline.h"
#include "game/level/RegisterLevelComponents.h"
#include "game/level/SpriteProgress.h"
#include "packages/tween/TweenSystem.h"

namespace {

using eng::Vector3;
using Korvane::ExitDoor;
using Korvane::HostageRelease;
using Korvane::HostageRoom;

// Runs level structures in a physics world without gravity, stepped in frames of 0.02 s, and
// checks their state, door angles, events and log lines. DriveTo places a kinematic car in and out
// of their triggers, and each placement takes a frame so that the trigger change arrives before
// anything is read. People let out by a room reach the `show` hook, which collects them in
// `released`. ExitDoorTest adds an exit door to the same world and records its start and end
// events in order. kAway lies outside the triggers built here.
constexpr float kFrame = 0.02f;
constexpr Vector3 kAway{0.f, 0.f, -30.f};

class Structures : public ::testing::Test {
protected:
    Structures() {
        eng::RegisterCoreComponents(eng::ComponentRegistry::Instance());
        eng::RegisterPhysicsComponents(eng::ComponentRegistry::Instance());
        Korvane::RegisterLevelComponents(eng::ComponentRegistry::Instance());
        world.AddSystem<eng::PhysicsWorld>(Vector3{0.f, 0.f, 0.f});
        world.AddSystem<pkg::TweenSystem>();
        Korvane::HostageReleaseHook::Current().show = [this](const HostageRelease& r) { released.push_back(r); };
        car = eng::GameObject::Create("Car");
        car->SetTag("Player");
        car->GetTransform().SetPosition(kAway);
        car->AddComponent<eng::BoxCollider>()->SetSize({2.f, 1.f, 3.f});
        // Kinematic, so the car stays exactly where a test puts it and still sets off triggers.
        body = car->AddComponent<eng::RigidBody>();
        body->SetKinematic(true);
        body->SetUseGravity(false);
        Step();
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step(kFrame);
    }
    // Rounds to the nearest frame, because the cast alone would drop one whenever the division
    // lands just under a whole number: 54.9999 for 1.1 s still gives 55.
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds / kFrame + 0.5f)); }
    void DriveTo(Vector3 at) {
        car->GetTransform().SetPosition(at);
        Step();
    }

    /// A room at the origin, doors facing +z, its trigger in front: the layout of the shipped one.
    HostageRoom* MakeRoom(float neutralRate) {
        auto* go = eng::GameObject::Create("Room");
        go->SetActive(false);  // wakes once wired, as a loaded one does
        auto* trigger = go->AddComponent<eng::BoxCollider>();
        trigger->SetTrigger(true);
        // Covers x -1.5 to 1.5, y 0 to 1 and z 0.5 to 3.5, so a car driven to (0, 0.5, 2) stands
        // in its middle.
        trigger->SetCenter({0.f, 0.5f, 2.f});
        trigger->SetSize({3.f, 1.f, 3.f});
        auto* room = go->AddComponent<HostageRoom>();
        room->neutralRate = neutralRate;
        auto child = [go](const char* name, Vector3 at) {
            auto* c = eng::GameObject::Create(name, &go->GetTransform());
            c->GetTransform().SetLocalPosition(at);
            return c;
        };
        room->birthPoint = &child("Birth", {0.f, 0.f, -3.f})->GetTransform();
        room->activatePoint = &child("Activate", {3.f, 0.f, 1.f})->GetTransform();
        room->doorLeft = &child("Door Left", {-1.f, 0.f, 0.f})->GetTransform();
        room->doorRight = &child("Door Right", {1.f, 0.f, 0.f})->GetTransform();
        room->guangzhu = child("Pillar", {});
        eng::GameObject* hint = child("Hint", {0.f, 4.f, 0.f});
        room->hintPoint = &hint->GetTransform();
        // The bar hangs under the hint, so hiding the hint hides the bar as well. Neither the bar
        // nor the route is assigned to the room here: it has to find both among its children when
        // it wakes, which is why the whole tree is built before SetActive(true).
        auto* bar = eng::GameObject::Create("Bar", &hint->GetTransform());
        bar->AddComponent<Korvane::SpriteProgress>();
        eng::GameObject::Create("progress", &bar->GetTransform())->AddComponent<eng::SpriteRenderer>();
        eng::GameObject* route = child("Route", {});
        route->AddComponent<Korvane::Polyline>();
        go->SetActive(true);
        Step();
        return room;
    }
    // Returns -1 when the bar, its material or the property is missing, so a bar that was never
    // set up cannot pass for an empty one at 0.
    static float Fill(const HostageRoom& room) {
        const Korvane::SpriteProgress* bar = room.progress.Get();
        return bar && bar->material.Get() ? bar->material.Get()->GetFloat("_Progress", -1.f) : -1.f;
    }
    // Asks for the state in the hierarchy, since the bar may be active itself under a hidden
    // parent.
    static bool BarShown(const HostageRoom& room) {
        return room.progress.Get() && room.progress.Get()->GetGameObject().ActiveInHierarchy();
    }

    eng::World world;
    eng::GameObject* car = nullptr;
    eng::RigidBody* body = nullptr;
    std::vector<HostageRelease> released;
};

TEST_F(Structures, AHostageRoomOpensAfterTwoSecondsOfWaitingAndLetsOnePersonOut) {
    HostageRoom* room = MakeRoom(1.f);
    EXPECT_FALSE(BarShown(*room));
    EXPECT_FALSE(room->guangzhu.Get()->ActiveSelf()) << "the light pillar waits for the opening";

    DriveTo({0.f, 0.5f, 2.f});
    // The states seen in these tests are 0 with nobody waiting, 1 while the car waits and 2 once
    // the room has opened.
    EXPECT_EQ(room->triggetState, 1);
    EXPECT_TRUE(BarShown(*room));
    StepSeconds(1.f);
    EXPECT_NEAR(Fill(*room), 0.5f, 0.03f) << "the bar fills at half a unit a second";
    EXPECT_TRUE(released.empty());

    // Brings the wait to about 2.1 s, just past the two seconds the room asks for.
    StepSeconds(1.1f);
    EXPECT_EQ(room->triggetState, 2);
    ASSERT_EQ(released.size(), 1u);
    const HostageRelease& out = released.front();
    EXPECT_TRUE(out.hostage);
    EXPECT_EQ(out.typeId, 60003);
    EXPECT_NEAR(out.position.z, -3.f, 1e-4f) << "from the birth point";
    EXPECT_NEAR(out.activatePoint.x, 3.f, 1e-4f);
    EXPECT_NE(out.path, nullptr) << "the room's route";
    EXPECT_FALSE(room->hintPoint.Get()->GetGameObject().ActiveSelf());
    EXPECT_TRUE(room->guangzhu.Get()->ActiveSelf());
    EXPECT_FALSE(room->GetGameObject().GetComponent<eng::BoxCollider>()->IsEnabled()) << "the trigger is spent";

    // Angles read back within 0 to 360, so the right door's turn of -90 shows as 270: the two
    // doors swing opposite ways.
    StepSeconds(1.2f);
    EXPECT_NEAR(room->doorLeft.Get()->GetLocalEulerAngles().y, 90.f, 0.5f);
    EXPECT_NEAR(room->doorRight.Get()->GetLocalEulerAngles().y, 270.f, 0.5f);
    DriveTo(kAway);
    DriveTo({0.f, 0.5f, 2.f});
    // Longer than a full wait, so a room that could start again would have released a second
    // person by now.
    StepSeconds(3.f);
    EXPECT_EQ(released.size(), 1u) << "once only";
}

TEST_F(Structures, DrivingAwayOrVanishingBeforeTwoSecondsStartsTheWaitOver) {
    HostageRoom* room = MakeRoom(1.f);
    DriveTo({0.f, 0.5f, 2.f});
    // Just short of the two seconds. The second stay is as long, so a timer that kept its value
    // would reach 3.8 s and release someone.
    StepSeconds(1.9f);
    DriveTo(kAway);
    EXPECT_EQ(room->triggetState, 0);
    EXPECT_FLOAT_EQ(room->triggetTimer, 0.f);
    EXPECT_FALSE(BarShown(*room));
    DriveTo({0.f, 0.5f, 2.f});
    StepSeconds(1.9f);
    EXPECT_TRUE(released.empty()) << "the wait began again";

    // With no exit event to rely on, the room must notice by itself that the car is gone.
    // Otherwise the next second would carry the wait from 1.9 s to 2.9 s and open it.
    car->SetActive(false);  // hidden while waiting: no exit comes
    Step();
    EXPECT_EQ(room->triggetState, 0);
    StepSeconds(1.f);
    EXPECT_TRUE(released.empty());
}

TEST_F(Structures, TheDrawPicksAHostageOrAnAmbusherAndEmptyListsReleaseNobody) {
    struct Case {
        float neutralRate;
        std::vector<int> neutralID, enemyID;
        bool releases, hostage;
        const char* error;
    };
    // A rate of 1 always draws from neutralID and a rate of 0 from enemyID. When the drawn list is
    // empty the room logs an error and releases nobody, even though the other list has an entry.
    // `hostage` is compared only in the rows that release someone.
    const Case cases[] = {
        {1.f, {60003}, {60001}, true, true, nullptr},
        {0.f, {60003}, {60001}, true, false, nullptr},
        {1.f, {}, {60001}, false, true, "NeutralID error."},
        {0.f, {60003}, {}, false, false, "EnemyID error."},
    };
    for (const Case& c : cases) {
        released.clear();
        // A fresh capture for each case, so an error logged by an earlier row cannot satisfy a
        // later one.
        fw::LogCapture log(fw::LogLevel::Error);
        HostageRoom* room = MakeRoom(c.neutralRate);
        room->neutralID = c.neutralID;
        room->enemyID = c.enemyID;
        // Called directly to skip the wait, so no car is needed. The lists were changed after the
        // room woke, which works because they are read at the draw.
        room->TimerEnded();
        ASSERT_EQ(released.size(), c.releases ? 1u : 0u) << c.neutralRate;
        if (c.releases) {
            EXPECT_EQ(released[0].hostage, c.hostage);
            EXPECT_EQ(released[0].typeId, c.hostage ? 60003 : 60001);
        }
        if (c.error) {
            EXPECT_TRUE(log.Contains(fw::LogLevel::Error, c.error));
        }
        StepSeconds(1.1f);
        EXPECT_NEAR(room->doorLeft.Get()->GetLocalEulerAngles().y, 90.f, 0.5f) << "the doors open all the same";
        // The next case builds its room at the same spot, so this one is cleared away first.
        eng::Object::Destroy(&room->GetGameObject());
        Step();
    }

    // About half of the rooms at the default rate hold a hostage.
    eng::Random::Seed(7);
    released.clear();
    HostageRoom* room = MakeRoom(0.5f);
    // Each call makes a new draw from the same room. The tolerance allows 168 to 232 hostages in
    // 400 draws, about three standard deviations (10 each) either side of 200, and the fixed seed
    // makes the result repeatable.
    for (int i = 0; i < 400; ++i) room->TimerEnded();
    int hostages = 0;
    for (const HostageRelease& r : released) hostages += r.hostage ? 1 : 0;
    EXPECT_NEAR(static_cast<float>(hostages) / 400.f, 0.5f, 0.08f);
}

// Builds on the Structures world, where the car already waits at kAway. The door's trigger spans x
// -2 to 2 and z 0.5 to 3.5, with the aim point beyond it at z = 6. The collider is left solid on
// purpose, because the door is expected to make it a trigger, and the door's fields are filled
// before the first Step.
class ExitDoorTest : public Structures {
protected:
    ExitDoorTest() {
        auto* go = eng::GameObject::Create("Exit");
        auto* trigger = go->AddComponent<eng::BoxCollider>();
        trigger->SetCenter({0.f, 0.5f, 2.f});
        trigger->SetSize({4.f, 1.f, 3.f});
        door = go->AddComponent<ExitDoor>();
        door->collider = trigger;
        door->doorLeft = &eng::GameObject::Create("Left", &go->GetTransform())->GetTransform();
        door->doorRight = &eng::GameObject::Create("Right", &go->GetTransform())->GetTransform();
        aim = &eng::GameObject::Create("Aim", &go->GetTransform())->GetTransform();
        aim->SetLocalPosition({0.f, 0.f, 6.f});
        door->aimPoint = aim;
        door->OnMoveStart.AddListener([this] { events.push_back("start"); });
        door->OnMoveEnd.AddListener([this] { events.push_back("end"); });
        Step();
    }

    ExitDoor* door = nullptr;
    eng::Transform* aim = nullptr;
    std::vector<std::string> events;
};

TEST_F(ExitDoorTest, AnOpenDoorCarriesTheCarToTheAimPointAndThenReportsTheEnd) {
    EXPECT_TRUE(door->collider.Get()->IsTrigger()) << "its collider becomes a trigger";
    door->OpenDoor();
    StepSeconds(1.1f);
    EXPECT_NEAR(door->doorLeft.Get()->GetEulerAngles().y, 270.f, 0.5f) << "world yaw -90";
    EXPECT_NEAR(door->doorRight.Get()->GetEulerAngles().y, 90.f, 0.5f);

    // Inside the trigger but off centre, so that the ride to the aim point has to correct x from 1
    // to 0 as well as advance z.
    DriveTo({1.f, 0.5f, 1.5f});
    EXPECT_EQ(events, std::vector<std::string>{"start"});
    EXPECT_TRUE(door->IsMoving());
    EXPECT_NEAR(aim->GetPosition().y, 0.5f, 1e-4f) << "the aim point is lifted to the car's height";
    // Half of a ride of 1.5 s. At an even pace the car would be near z = 3.75, so asking only for
    // more than 2.5 leaves room for easing. The next 0.8 s brings the total to 1.55 s, just past
    // the end.
    StepSeconds(0.75f);
    EXPECT_EQ(events.size(), 1u) << "still on its way after half the aim time";
    EXPECT_GT(car->GetTransform().GetPosition().z, 2.5f);
    StepSeconds(0.8f);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "end"}));
    EXPECT_NEAR(car->GetTransform().GetPosition().z, 6.f, 1e-3f);
    EXPECT_NEAR(car->GetTransform().GetPosition().x, 0.f, 1e-3f);
    EXPECT_GT(car->GetTransform().Forward().z, 0.9f) << "it turned toward the aim point";

    DriveTo(kAway);
    DriveTo({1.f, 0.5f, 1.5f});
    StepSeconds(2.f);
    EXPECT_EQ(events.size(), 2u) << "the stage is left once";
}

TEST_F(ExitDoorTest, AShutDoorLetsNoCarThroughAndTakesInOneThatWaitsWhenItOpens) {
    // The car enters while the door is shut and does not move again, so no new trigger entry comes
    // when the door opens. The door has to know who is already inside.
    DriveTo({0.f, 0.5f, 2.f});
    StepSeconds(1.f);
    EXPECT_TRUE(events.empty()) << "the trigger does not count while the door is shut";
    EXPECT_FALSE(door->IsMoving());

    door->OpenDoor();
    Step();
    EXPECT_EQ(events, std::vector<std::string>{"start"}) << "the car already inside is taken in";
}

// The other half of that rule: leaving must be noticed even while the door is shut, or opening it
// would pull in a car that stands 30 m away.
TEST_F(ExitDoorTest, ACarThatLeftTheShutDoorIsNotTakenInWhenItOpens) {
    DriveTo({0.f, 0.5f, 2.f});
    DriveTo(kAway);
    door->OpenDoor();
    StepSeconds(0.5f);
    EXPECT_TRUE(events.empty());
    DriveTo({0.f, 0.5f, 2.f});
    EXPECT_EQ(events, std::vector<std::string>{"start"});
}

TEST_F(Structures, CloudsCrossFromStartToEndForeverAndGoWithTheirSpawner) {
    eng::LoadReport report;
    auto cloud = eng::Template::Parse("Cloud.tmpl.json", R"({"format": "template/1", "objects": [{"name": "Cloud"}]})",
                                      nullptr, report);
    ASSERT_TRUE(cloud);
    auto* go = eng::GameObject::Create("Clouds");
    // Kept inactive until the lists are filled, because the spawner makes its clouds from them
    // when it starts.
    go->SetActive(false);
    auto* spawner = go->AddComponent<Korvane::CloudeEffectSpawn>();
    spawner->Cloudy = {cloud.get(), cloud.get()};
    spawner->StartPos = {{-10.f, 8.f, 0.f}, {0.f, 9.f, -10.f}};
    spawner->EndPos = {{10.f, 8.f, 0.f}, {0.f, 9.f, 10.f}};
    spawner->moveTime = {2.f, 4.f};
    go->SetActive(true);
    Step();
    ASSERT_EQ(spawner->cloudGO.size(), 2u);
    eng::Ref<eng::GameObject> first = spawner->cloudGO[0];
    ASSERT_NE(first.Get(), nullptr);
    EXPECT_EQ(first.Get()->GetTransform().GetParent(), &go->GetTransform()) << "made under the spawner";
    StepSeconds(1.f);
    EXPECT_NEAR(first.Get()->GetTransform().GetPosition().x, 0.f, 0.3f) << "halfway at an even pace";
    // The first cloud covers 20 units in 2 s, so 10 a second. At 2.5 s in total it is half a
    // second into its second crossing: -10 + 5 = -5. The tolerance takes up the extra frame
    // stepped at the start, worth 0.2.
    StepSeconds(1.5f);
    EXPECT_NEAR(first.Get()->GetTransform().GetPosition().x, -5.f, 0.4f) << "back at the start and crossing again";
    EXPECT_EQ(spawner->cloudGO[0].Get(), first.Get()) << "the same cloud, not a new one";

    // Taken before the spawner is destroyed, since its list cannot be read afterwards.
    eng::Ref<eng::GameObject> second = spawner->cloudGO[1];
    eng::Object::Destroy(go);
    Step();
    EXPECT_EQ(first.Get(), nullptr);
    EXPECT_EQ(second.Get(), nullptr);
}

TEST_F(Structures, TheBoundaryDestroysWhatIsNoEntityWithAWarning) {
    auto* go = eng::GameObject::Create("Arena Boundary");
    auto* volume = go->AddComponent<eng::BoxCollider>();
    volume->SetTrigger(true);
    volume->SetSize({20.f, 10.f, 20.f});
    go->AddComponent<Korvane::HideByBoundary>();
    car->SetTag("Untagged");
    car->SetName("Stray Crate");
    // The volume reaches 10 units from the origin in x and z. The crate must first be inside,
    // because the boundary acts on things that leave it; z = 30 is then well outside.
    DriveTo({0.f, 0.f, 0.f});
    fw::LogCapture log(fw::LogLevel::Warning);
    eng::Ref<eng::GameObject> crate = car;
    DriveTo({0.f, 0.f, 30.f});
    // One more frame, so that a destruction asked for during the previous step has been carried
    // out.
    Step();
    EXPECT_EQ(crate.Get(), nullptr) << "destroyed";
    EXPECT_TRUE(log.Contains(fw::LogLevel::Warning, "'Stray Crate'"));
    EXPECT_TRUE(log.Contains(fw::LogLevel::Warning, "only entities"));
}

}  // namespace
