// Portals carry the travellers they take to the far end, swap their ends when two-way, run out
// after their last trip, and never drop a traveller into a blocked or missing exit.

#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "game/level/Protal.h"
#include "game/level/ProtalEntry.h"
#include "game/level/ProtalExit.h"
#include "tests/game/units/PickupFixture.h"

namespace KorvaneTest {
namespace {

// Exercises a two-ended portal by invoking the events of its entry and exit directly, then reading
// positions, IsInTrans and TransTime. An entry event carries an allowed traveller to the exit and
// leaves the portal in transit; the exit event that follows ends the transit and, on a two-way
// portal, swaps the places of the two ends. `entry` and `exit` keep pointing at the same
// components through a swap, so EntryAt and ExitAt read live positions to reveal it. A TransTime
// set to 0 gives unlimited trips.
const eng::Vector3 kEntryAt{0, 0, 0};
const eng::Vector3 kExitAt{6, 0, 20};

class ProtalTest : public PickupTest {
protected:
    /// A portal with its entry at kEntryAt and (unless left out) its exit at kExitAt.
    Protal* MakePortal(int transTime, bool oneWay, bool withExit = true) {
        auto* root = eng::GameObject::Create("Portal");
        auto* in = eng::GameObject::Create("Entry");
        in->GetTransform().SetParent(&root->GetTransform());
        in->GetTransform().SetPosition(kEntryAt);
        in->AddComponent<eng::BoxCollider>()->SetTrigger(true);
        entry = in->AddComponent<ProtalEntry>();
        if (withExit) {
            auto* out = eng::GameObject::Create("Exit");
            out->GetTransform().SetParent(&root->GetTransform());
            out->GetTransform().SetPosition(kExitAt);
            out->AddComponent<eng::BoxCollider>()->SetTrigger(true);
            exit = out->AddComponent<ProtalExit>();
        }
        // Added after both ends hang under the root, and stepped only once its trip count and
        // direction are set, so the portal starts with everything in place.
        Protal* portal = root->AddComponent<Protal>();
        portal->TransTime = transTime;
        portal->IsOneWay = oneWay;
        Step();  // starts it
        return portal;
    }

    eng::Collider& Traveller(const char* name, const char* tag, eng::Vector3 at) {
        auto* object = eng::GameObject::Create(name);
        object->SetTag(tag);
        object->GetTransform().SetPosition(at);
        return *object->AddComponent<eng::SphereCollider>();
    }

    static eng::Vector3 At(const eng::Collider& c) { return c.GetTransform().GetPosition(); }
    eng::Vector3 EntryAt() const { return entry->GetTransform().GetPosition(); }
    // Needs a portal made with an exit, since `exit` stays null otherwise.
    eng::Vector3 ExitAt() const { return exit->GetTransform().GetPosition(); }

    ProtalEntry* entry = nullptr;
    ProtalExit* exit = nullptr;
};

TEST_F(ProtalTest, CarriesATravellerOfItsTagsToTheExitKeepingItsHeight) {
    Protal* portal = MakePortal(0, false);
    // Starts off centre to show that only the height survives the trip: x 0.5 and z 0.2 give way
    // to the exit's 6 and 20, while y stays 0.7.
    car->GetTransform().SetPosition({0.5f, 0.7f, 0.2f});
    eng::Collider& enemy = Traveller("Enemy", "Enemy", {0, 0, 0});
    entry->OnTriggerEntry.Invoke(enemy);
    EXPECT_EQ(At(enemy), (eng::Vector3{0, 0, 0})) << "not a tag that may travel";
    EXPECT_FALSE(portal->IsInTrans);
    entry->OnTriggerEntry.Invoke(*carCollider);
    EXPECT_EQ(At(*carCollider), (eng::Vector3{kExitAt.x, 0.7f, kExitAt.z}));
    EXPECT_TRUE(portal->IsInTrans);
}

TEST_F(ProtalTest, TwoWayWithTwoTripsSwapsItsEndsCarriesBackAndIsGone) {
    eng::Ref<Protal> portal = MakePortal(2, false);
    entry->OnTriggerEntry.Invoke(*carCollider);
    ASSERT_EQ(At(*carCollider), kExitAt);
    EXPECT_EQ(EntryAt(), kEntryAt) << "the ends stay while the traveller is still in the exit";
    exit->OnTriggerExitEvent.Invoke(*carCollider);
    EXPECT_EQ(EntryAt(), kExitAt);
    EXPECT_EQ(ExitAt(), kEntryAt);
    EXPECT_FALSE(portal->IsInTrans);
    EXPECT_EQ(portal->TransTime, 1);

    // After the swap the entry stands at kExitAt, so the second car waits there and is carried to
    // kEntryAt. One of the two trips is left, and this one ends the portal.
    eng::Collider& second = Traveller("Second car", "Player", kExitAt);
    Step();  // it comes along a frame later, as travellers do
    entry->OnTriggerEntry.Invoke(second);
    EXPECT_EQ(At(second), kEntryAt) << "the second trip runs back";
    Step();
    EXPECT_FALSE(portal) << "the last trip used it up";
}

TEST_F(ProtalTest, OneWayKeepsItsEndsAndUnlimitedNeverRunsOut) {
    eng::Ref<Protal> portal = MakePortal(0, true);
    for (int trip = 0; trip < 3; ++trip) {
        car->GetTransform().SetPosition(kEntryAt);
        entry->OnTriggerEntry.Invoke(*carCollider);
        EXPECT_EQ(At(*carCollider), kExitAt);
        // Ends the transit as a car driving out would, so that the next pass starts a fresh trip.
        exit->OnTriggerExitEvent.Invoke(*carCollider);
        EXPECT_EQ(EntryAt(), kEntryAt);
        EXPECT_EQ(ExitAt(), kExitAt);
        Step();
    }
    EXPECT_TRUE(portal);
}

TEST_F(ProtalTest, ABlockedExitCarriesNobodyUntilItClears) {
    Protal* portal = MakePortal(2, false);
    auto* rock = eng::GameObject::Create("Rock");
    // The rock covers x 5 to 8, y 0 to 2 and z 18.5 to 21.5, which takes in the exit at (6, 0,
    // 20).
    rock->GetTransform().SetPosition(kExitAt + eng::Vector3{0.5f, 1.f, 0});
    rock->AddComponent<eng::BoxCollider>()->SetSize({3, 2, 3});
    Step();
    entry->OnTriggerEntry.Invoke(*carCollider);
    Step(3);
    EXPECT_EQ(At(*carCollider), kEntryAt) << "the car stays where it can drive on";
    EXPECT_FALSE(portal->IsInTrans);
    EXPECT_EQ(portal->TransTime, 2) << "no trip counted";

    eng::Object::Destroy(rock);
    // The test invokes no second entry event, so the portal itself has to keep track of the
    // waiting car and try again as frames pass.
    Step(2);
    EXPECT_EQ(At(*carCollider), kExitAt) << "the car still waiting in the entry goes once the exit clears";
    EXPECT_EQ(portal->TransTime, 1);
}

TEST_F(ProtalTest, AGroundBeneathTheExitDoesNotBlockIt) {
    auto* ground = eng::GameObject::Create("Ground");
    // The top face lies at y = 0 and reaches 30 m each way, under both ends. The car's sphere
    // touches it at the exit too, so a blocking check that counted the floor would refuse the
    // trip.
    ground->GetTransform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<eng::BoxCollider>()->SetSize({60, 1, 60});
    MakePortal(0, false);
    car->GetTransform().SetPosition({0, 0.5f, 0});  // its sphere rests on the ground
    entry->OnTriggerEntry.Invoke(*carCollider);
    EXPECT_EQ(At(*carCollider), (eng::Vector3{kExitAt.x, 0.5f, kExitAt.z}));
}

TEST_F(ProtalTest, APortalWithoutAnExitCarriesNobody) {
    Protal* portal = MakePortal(1, false, false);
    entry->OnTriggerEntry.Invoke(*carCollider);
    Step();
    EXPECT_EQ(At(*carCollider), kEntryAt);
    EXPECT_FALSE(portal->IsInTrans);
}

}  // namespace
}  // namespace KorvaneTest
