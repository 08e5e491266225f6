// Showing cars: set down on their collider's bottom, renamed, their weapon shown, the player's
// car followed by the camera and anchoring the player's HP bar; wrong records; the weapon and
// ring children tracked through attach and detach; changing weapon.

#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "framework/log/LogCapture.h"
#include "tests/game/units/ChariotFixture.h"

namespace KorvaneTest {
namespace {

/// A targetable record that is no car record.
class UnitData final : public TargetableObjectData {
public:
    // HP starts at the maximum, so the unit counts as alive and only the type of the record is
    // wrong.
    UnitData(int id, int typeId, CampType camp) : TargetableObjectData(id, typeId, camp) { SetHP(50); }
    int32_t MaxHP() const override { return 50; }
};

// The expected height is the collider's vertical half extent minus its centre: 0.6 - 0.4 = 0.2 for
// the box, 0.5 - 0.2 = 0.3 for the lying capsule and 1.5 - 1 = 0.5 for the upright one.
TEST_F(ChariotTest, ShownCarStandsOnItsColliderBottom) {
    struct Case {
        int typeId;
        float expectedY;
    };
    // Box: centre 0.4, half height 0.6. Lying capsule: centre 0.2, radius 0.5. Upright capsule:
    // centre 1, half height 1.5. A sphere is not set down: the record's height stays.
    for (const Case& c :
         {Case{kBoxCar, 0.2f}, Case{kCapsuleCar, 0.3f}, Case{kUprightCar, 0.5f}, Case{kSphereCar, 2.f}}) {
        // The record's height of 2 differs from every grounded result, so a car that was not set
        // down cannot pass by chance. The x and z values must come through unchanged.
        PlayerChariot* car = ShowPlayer(c.typeId, {3.f, 2.f, -4.f});
        ASSERT_NE(car, nullptr) << c.typeId;
        const Vector3 at = car->GetTransform().GetLocalPosition();
        EXPECT_FLOAT_EQ(at.x, 3.f) << c.typeId;
        EXPECT_NEAR(at.y, c.expectedY, 1e-5f) << c.typeId;
        EXPECT_FLOAT_EQ(at.z, -4.f) << c.typeId;
    }
}

TEST_F(ChariotTest, PlayerCarIsFollowedAnchorsTheBarAndShowsItsWeapon) {
    PlayerChariot* car = ShowPlayer();
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->GetGameObject().GetName(), "Chariot (" + std::to_string(car->Id()) + ")");
    EXPECT_EQ(camera->Target(), &car->GetTransform());
    ASSERT_NE(car->hpbarPoint(), nullptr);
    EXPECT_EQ(bars->player.Get(), car->hpbarPoint());
    Step(2);  // the weapon's show, then its attach
    Weapon* weapon = car->Weapon();
    ASSERT_NE(weapon, nullptr);
    // Compares addresses: the weapon must run on the very record the car owns, not on a copy, or
    // changes to one would not reach the other.
    EXPECT_EQ(weapon->GetWeaponData(), car->GetChariotData()->GetWeaponData().get());
    EXPECT_EQ(weapon->GetWeaponData()->TypeId(), 30001);
    EXPECT_EQ(weapon->Owner(), car);
    ASSERT_NE(weapon->GetTransform().GetParent(), nullptr);
    EXPECT_EQ(weapon->GetTransform().GetParent()->GetGameObject().GetName(), "Weapon Point");

    // The bar must drop its anchor as part of the hide, with no frame in between.
    EntityExtension::HideEntity(*car);
    EXPECT_EQ(bars->player.Get(), nullptr);
}

TEST_F(ChariotTest, WrongRecordsAreLoggedAndTheCarStaysShownInert) {
    fw::LogCapture log;
    // An enemy record is still a car record, so the shared car code accepts it and GetChariotData
    // works. Only the player's own check fails and leaves GetPlayerData null.
    PlayerChariot* asEnemy = ShowCar<PlayerChariot, EnemyChariotData>(kBoxCar);
    ASSERT_NE(asEnemy, nullptr);
    EXPECT_TRUE(log.Contains(fw::LogLevel::Error, "My Chariot data is invalid."));
    EXPECT_TRUE(asEnemy->Available());
    EXPECT_EQ(asEnemy->GetPlayerData(), nullptr);
    EXPECT_NE(asEnemy->GetChariotData(), nullptr);

    // This record fails one level earlier, since it is not a car record at all. Both the shared
    // check and the enemy's check log an error, and without car data no weapon is shown.
    auto unit = std::make_shared<UnitData>(EntityExtension::GenerateSerialId(), kEnemyCar, CampType::Enemy);
    EntityExtension::ShowEntity<EnemyChariot>("Chariot", 80, unit);
    Step();
    auto* plain = dynamic_cast<EnemyChariot*>(EntityExtension::GetGameEntity(unit->Id()));
    ASSERT_NE(plain, nullptr);
    EXPECT_TRUE(log.Contains(fw::LogLevel::Error, "Chariot data is invalid."));
    EXPECT_TRUE(log.Contains(fw::LogLevel::Error, "Enemy Chariot data is invalid."));
    EXPECT_TRUE(plain->Available());
    EXPECT_EQ(plain->GetChariotData(), nullptr);
    EXPECT_EQ(plain->Weapon(), nullptr);
}

TEST_F(ChariotTest, WeaponAndRingAreTrackedAndConesDrawnForEnemiesOnly) {
    PlayerChariot* player = ShowPlayer();
    EnemyChariot* enemy = ShowEnemy(kEnemyCar, {10, 0, 0});
    ASSERT_TRUE(player && enemy);
    // The two frames stepped while showing the ring also let the enemy's weapon be shown and
    // attached, so both weapons can be read right after it.
    ViewRange* ring = ShowRing(*player);
    Weapon* gun = player->Weapon();
    ASSERT_TRUE(gun && enemy->Weapon());
    EXPECT_EQ(player->Range(), ring);
    EXPECT_EQ(enemy->Weapon()->GetWeaponData()->TypeId(), 30101);
    EXPECT_FALSE(ConeDrawn(*gun));
    EXPECT_TRUE(ConeDrawn(*enemy->Weapon()));

    eng::Transform* target = &enemy->GetTransform();
    gun->SetTarget(target);
    // Checked against what the gun reports and not against the target just set, because the car
    // only passes on its weapon's view target.
    EXPECT_EQ(player->ViewTarget(), gun->ViewTarget());

    auto* body = enemy->CachedCollider()->AttachedRigidBody();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->GetFreezeRotation());

    // Detaching the gun must clear only the weapon reference. The view target becomes null with
    // it, while the ring stays tracked.
    entities->DetachEntity(gun->Id());
    Step();
    EXPECT_EQ(player->Weapon(), nullptr);
    EXPECT_EQ(player->ViewTarget(), nullptr);
    EXPECT_EQ(player->Range(), ring);
}

TEST_F(ChariotTest, ChangeWeaponHidesTheOldPartsAndShowsTheNewWeapon) {
    PlayerChariot* car = ShowPlayer();
    ASSERT_NE(car, nullptr);
    ViewRange* ring = ShowRing(*car);
    Weapon* gun = car->Weapon();
    ASSERT_TRUE(gun && ring);
    // The old parts are hidden and the record is replaced inside the call, so both are checked
    // before any step. The new weapon itself needs two more frames.
    car->ChangeWeapon(30011);
    EXPECT_FALSE(gun->Available());
    EXPECT_FALSE(ring->Available());
    const WeaponData* record = car->GetPlayerData()->GetWeaponData().get();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->TypeId(), 30011);
    EXPECT_EQ(record->OwnerId(), car->Id());
    EXPECT_EQ(record->OwnerCamp(), CampType::Player);
    Step(2);
    ASSERT_NE(car->Weapon(), nullptr);
    // The same pointer as before stepping shows that the weapon was built from the record
    // ChangeWeapon stored in the car's data.
    EXPECT_EQ(car->Weapon()->GetWeaponData(), record);
    EXPECT_FALSE(ConeDrawn(*car->Weapon()));

    // Only a weapon attached now: it alone is replaced.
    car->ChangeWeapon(30012);
    Step(2);
    // The second change runs with the ring already gone, so it must cope with having no ring to
    // hide.
    ASSERT_NE(car->Weapon(), nullptr);
    EXPECT_EQ(car->Weapon()->GetWeaponData()->TypeId(), 30012);
}

}  // namespace
}  // namespace KorvaneTest
