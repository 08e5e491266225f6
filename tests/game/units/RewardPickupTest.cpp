// Reward pickups fly to the player's car and pay once; the item component drops them and pays.

#include <cmath>

#include "engine/core/Random.h"
#include "engine/physics/RigidBody.h"
#include "game/units/RewardObject.h"
#include "tests/game/units/PickupFixture.h"

namespace KorvaneTest {
namespace {

using RewardPickupTest = PickupTest;

// All six rows are kept for lookup, while the drop list takes the three with CanDrop 1 or 2 and a
// readable amount. It keeps table order, which is why 80011 comes last.
TEST_F(RewardPickupTest, InitReadsEveryRowAndDropsOnlyTheStageRows) {
    ASSERT_EQ(items->RewardItems.size(), 6u);
    EXPECT_EQ(items->FindRewardItem(80102), (ItemComponent::RewardItem{80102, ItemComponent::ItemType::money, 12.5f}));
    // An unknown id yields a default item and not an error, so callers can pay it out without a
    // check.
    EXPECT_EQ(items->FindRewardItem(12345), ItemComponent::RewardItem{});
    EXPECT_EQ(items->FindRewardItem(80103).itemNum, 0.f) << "an amount that is not a number pays nothing";
    std::vector<int> drops;
    for (const auto& item : items->RewardItems_CanDrop) drops.push_back(item.entityID);
    EXPECT_EQ(drops, (std::vector<int>{80101, 80102, 80011})) << "CanDrop 0 and 3 and the broken row stay out";
    items->Init();
    EXPECT_EQ(items->RewardItems.size(), 6u) << "a second Init rebuilds, it does not append";
}

// Starts the pickup 6 m away, outside its 3 m trigger, and calls OnTriggerEnter by hand, so the
// flight is tested without depending on physics contacts.
TEST_F(RewardPickupTest, FliesToTheCarAndPaysOnce) {
    car->GetTransform().SetPosition({0.f, 0.f, 0.f});
    items->TryGetReward(80102, {6.f, 0.f, 0.f}, eng::Quaternion::Identity(), 7);
    Step();
    auto* pickup = Logic<RewardObject>(7);
    ASSERT_NE(pickup, nullptr);
    EXPECT_EQ(pickup->GetTransform().GetPosition().x, 6.f);
    Step(10);
    EXPECT_EQ(pickup->GetTransform().GetPosition().x, 6.f) << "no target before the car touches it";

    pickup->OnTriggerEnter(*carCollider);
    ASSERT_EQ(pickup->Target(), &car->GetTransform());
    float last = 6.f;
    // The 600 frames, ten seconds, are just a limit that keeps a pickup which never arrives from
    // hanging the test.
    for (int frame = 0; frame < 600 && pickup->Available(); ++frame) {
        Step();
        // The payout hides the pickup within the step, so availability is checked again before its
        // position is compared.
        if (!pickup->Available()) break;
        const float x = pickup->GetTransform().GetPosition().x;
        EXPECT_LT(x, last) << "closes in every frame";
        last = x;
        pickup->OnTriggerEnter(*carCollider);  // further contacts while flying change nothing
    }
    EXPECT_FALSE(pickup->Available());
    EXPECT_TRUE(pickup->Paid());
    EXPECT_EQ(money->PlayerMoney(), 12.5f);
    // A late contact on the hidden pickup, followed by half a second of frames, must not pay a
    // second time.
    pickup->OnTriggerEnter(*carCollider);
    Step(30);
    EXPECT_EQ(money->PlayerMoney(), 12.5f) << "paid exactly once";
}

TEST_F(RewardPickupTest, ARealContactWithTheCarStartsTheFlight) {
    // The coin template has a collider but no body, so the car brings one for the physics to
    // report the trigger contact. Being kinematic, it goes where the test puts it.
    auto* body = car->AddComponent<eng::RigidBody>();
    body->SetKinematic(true);
    // At 20 m the car is far outside the trigger, which shows that the pickup has no target until
    // contact.
    car->GetTransform().SetPosition({20.f, 0.f, 0.f});
    items->TryGetReward(80101, {0.f, 0.f, 0.f}, eng::Quaternion::Identity(), 10);
    Step(3);
    auto* pickup = Logic<RewardObject>(10);
    ASSERT_NE(pickup, nullptr);
    EXPECT_EQ(pickup->Target(), nullptr);
    car->GetTransform().SetPosition({3.f, 0.f, 0.f});  // inside the 3 m magnet trigger
    for (int i = 0; i < 120 && pickup->Available(); ++i) Step();
    EXPECT_FALSE(pickup->Available());
    EXPECT_EQ(money->PlayerMoney(), 5.f);
}

TEST_F(RewardPickupTest, OnlyThePlayersCarIsFollowed) {
    items->TryGetReward(80101, {3.f, 0.f, 0.f}, eng::Quaternion::Identity(), 8);
    Step();
    auto* pickup = Logic<RewardObject>(8);
    ASSERT_NE(pickup, nullptr);
    // The same collider as in the other tests but with another tag, so the tag alone decides the
    // result.
    car->SetTag("Enemy");
    pickup->OnTriggerEnter(*carCollider);
    EXPECT_EQ(pickup->Target(), nullptr);
}

// The pickup starts 1 m from the car and has half a second to arrive while the item slot is empty.
// It must stay available and try again, so that one frame after the slot is refilled it pays its
// 5.
TEST_F(RewardPickupTest, WithoutAnItemComponentTheRewardWaitsInsteadOfVanishing) {
    items->TryGetReward(80101, {1.f, 0.f, 0.f}, eng::Quaternion::Identity(), 9);
    Step();
    auto* pickup = Logic<RewardObject>(9);
    ASSERT_NE(pickup, nullptr);
    GameEntry::WorldSlots().ItemComponent = nullptr;
    pickup->OnTriggerEnter(*carCollider);
    Step(30);
    EXPECT_TRUE(pickup->Available());
    GameEntry::WorldSlots().ItemComponent = items;
    Step();
    EXPECT_FALSE(pickup->Available());
    EXPECT_EQ(money->PlayerMoney(), 5.f);
}

TEST_F(RewardPickupTest, OnGetItemPaysMoneyOnly) {
    struct Case {
        int row;
        float expected;
    };
    float expected = 0.f;
    for (const Case& c : {Case{80101, 5.f}, Case{80102, 12.5f}, Case{80011, 0.f}, Case{12345, 0.f}}) {
        SCOPED_TRACE(c.row);
        items->OnGetItem(items->FindRewardItem(c.row));
        // The money adds up over the cases: 5, then 17.5, and it stays there for the shield row
        // and the unknown id.
        expected += c.expected;
        EXPECT_EQ(money->PlayerMoney(), expected);
    }
}

TEST_F(RewardPickupTest, RandomDropsComeFromTheDropRows) {
    // Only rows with a pickup template, so that every drop shows.
    std::erase_if(items->RewardItems_CanDrop, [](const auto& item) { return item.entityID == 80011; });
    // A fixed seed makes the drawn rows the same on each run.
    eng::Random::Seed(11);
    for (int i = 0; i < 30; ++i) items->RandomDropableReward({0.f, 0.f, 0.f}, eng::Quaternion::Identity());
    Step();
    EXPECT_EQ(entities->GetEntityGroup("Item")->EntityCount(), 30);
    // With no rows left there is nothing to draw from, so the call must return without adding a
    // pickup to the 30.
    items->RewardItems_CanDrop.clear();
    items->RandomDropableReward({0.f, 0.f, 0.f}, eng::Quaternion::Identity());
    Step();
    EXPECT_EQ(entities->GetEntityGroup("Item")->EntityCount(), 30) << "no drop rows: nothing, and no crash";
}

}  // namespace
}  // namespace KorvaneTest
