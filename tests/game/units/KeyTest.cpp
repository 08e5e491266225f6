// Keys are taken, carried, dropped by a dying enemy and used up on a locked door.

#include "engine/physics/BoxCollider.h"
#include "game/units/Key.h"
#include "game/units/UnitServices.h"
#include "tests/game/units/PickupFixture.h"

namespace KorvaneTest {
namespace {

// Takes keys through their states by calling OnTriggerEnter directly with the collider of the car,
// an enemy or a door, so no test depends on physics finding an overlap. The state changes within
// that call, while following a carrier, dropping from a dead one and leaving the game are checked
// after a Step.
class KeyTest : public PickupTest {
protected:
    Key* ShowKey(bool canPickUpByEnemy, int id) {
        auto data = std::make_shared<KeyData>(id, 90001);
        // Set before the show, so the key starts out with the permission already decided.
        data->canPickUpByEnemy = canPickUpByEnemy;
        EntityExtension::ShowKey(data);
        Step();
        return Logic<Key>(id);
    }
};

TEST_F(KeyTest, ThePlayerCarriesTheKey) {
    Key* key = ShowKey(false, 20);
    ASSERT_NE(key, nullptr);
    key->OnTriggerEnter(*carCollider);
    EXPECT_EQ(key->Data()->keyStats, KeyStats::HoldByPlayer);
    car->GetTransform().SetPosition({4.f, 0.f, 9.f});
    Step();
    // The key sits exactly at its carrier's position, with no offset.
    EXPECT_EQ(key->GetTransform().GetPosition(), (eng::Vector3{4.f, 0.f, 9.f}));
}

TEST_F(KeyTest, AnEnemyThatDiesDropsItAndThenOnlyThePlayerMayTakeIt) {
    Key* key = ShowKey(true, 21);
    PickupUnit* enemy = ShowUnit(CampType::Enemy, {2.f, 0.f, 0.f});
    ASSERT_NE(key, nullptr);
    ASSERT_NE(enemy, nullptr);
    enemy->GetGameObject().SetTag("Enemy");
    key->OnTriggerEnter(*enemy->CachedCollider());
    EXPECT_EQ(key->Data()->keyStats, KeyStats::HoldByEnemy);
    // Being taken by an enemy uses up the permission for good, which is why the second enemy below
    // is refused after the drop.
    EXPECT_FALSE(key->Data()->canPickUpByEnemy);
    enemy->GetTransform().SetPosition({5.f, 0.f, 5.f});
    Step();
    EXPECT_EQ(key->GetTransform().GetPosition(), (eng::Vector3{5.f, 0.f, 5.f}));

    // Far more than the enemy's health, so this one hit kills it. The next step is where the key
    // lets go.
    enemy->ApplyDamage(nullptr, 1000.f, DamageType::normalDamage, 0, 0);
    Step();
    EXPECT_EQ(key->Data()->keyStats, KeyStats::OnMap);
    EXPECT_EQ(key->Holder(), nullptr);
    EXPECT_EQ(key->GetTransform().GetPosition(), (eng::Vector3{5.f, 0.f, 5.f})) << "stays where its carrier died";

    PickupUnit* other = ShowUnit(CampType::Enemy);
    other->GetGameObject().SetTag("Enemy");
    key->OnTriggerEnter(*other->CachedCollider());
    EXPECT_EQ(key->Data()->keyStats, KeyStats::OnMap) << "no enemy takes a dropped key";
    key->OnTriggerEnter(*carCollider);
    EXPECT_EQ(key->Data()->keyStats, KeyStats::HoldByPlayer);
}

TEST_F(KeyTest, OnlyTheCarriedKeyOpensADoorThatOpens) {
    auto* door = eng::GameObject::Create("Door");
    door->SetTag("BlockDoor");
    auto* doorCollider = door->AddComponent<eng::BoxCollider>();
    int opened = 0;
    bool doorOpens = false;
    // The stub reads doorOpens by reference, so the test can change the door's answer between two
    // touches, and opened counts how often the key asked.
    UnitServices::Current().openDoor = [&](eng::Collider& c) {
        EXPECT_EQ(&c, doorCollider);
        ++opened;
        return doorOpens;
    };
    Key* key = ShowKey(false, 22);
    key->OnTriggerEnter(*doorCollider);
    EXPECT_EQ(opened, 0) << "a key on the map opens nothing";
    key->OnTriggerEnter(*carCollider);
    key->OnTriggerEnter(*doorCollider);
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(key->Available()) << "a door that did not open keeps the key with its holder";
    doorOpens = true;
    key->OnTriggerEnter(*doorCollider);
    // The key is gone only after a door has answered true and a step has passed.
    Step();
    EXPECT_FALSE(key->Available());
}

}  // namespace
}  // namespace KorvaneTest
