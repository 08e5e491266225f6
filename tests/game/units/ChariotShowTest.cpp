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
    UnitData(int id, int typeId, CampType camp) : TargetableObjectData(id, typeId, camp) { SetHP(50); }
    int32_t MaxHP() const override { return 50; }
};

TEST_F(ChariotTest, ShownCarStandsOnItsColliderBottom) {
    struct Case {
        int typeId;
        float expectedY;
    };
    // Box: centre 0.4, half height 0.6. Lying capsule: centre 0.2, radius 0.5. Upright capsule:
    // centre 1, half height 1.5. A sphere is not set down: the record's height stays.
    for (const Case& c :
         {Case{kBoxCar, 0.2f}, Case{kCapsuleCar, 0.3f}, Case{kUprightCar, 0.5f}, Case{kSphereCar, 2.f}}) {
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
    EXPECT_EQ(playerAnchor, car->hpbarPoint());
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1], "show weapon 30001");

    EntityExtension::HideEntity(*car);
    EXPECT_EQ(playerAnchor, nullptr);
    EXPECT_EQ(anchorCalls, 2);
}

TEST_F(ChariotTest, WrongRecordsAreLoggedAndTheCarStaysShownInert) {
    fw::LogCapture log;
    PlayerChariot* asEnemy = ShowCar<PlayerChariot, EnemyChariotData>(kBoxCar);
    ASSERT_NE(asEnemy, nullptr);
    EXPECT_TRUE(log.Contains(fw::LogLevel::Error, "My Chariot data is invalid."));
    EXPECT_TRUE(asEnemy->Available());
    EXPECT_EQ(asEnemy->GetPlayerData(), nullptr);
    EXPECT_NE(asEnemy->GetChariotData(), nullptr);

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
    calls.clear();
    auto* gun = AttachPart<FakeWeapon>(*player, kWeaponType);
    auto* ring = AttachPart<FakeRing>(*player, kRingType);
    auto* enemyGun = AttachPart<FakeWeapon>(*enemy, kWeaponType);
    EXPECT_EQ(player->Weapon(), gun);
    EXPECT_EQ(player->Range(), ring);
    EXPECT_EQ(enemy->Weapon(), enemyGun);
    EXPECT_EQ((std::vector<std::string>{"fov off", "fov off", "fov on"}), calls);

    eng::Transform* target = &enemy->GetTransform();
    weaponTarget = target;
    EXPECT_EQ(player->ViewTarget(), target);

    auto* body = enemy->CachedCollider()->AttachedRigidBody();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->GetFreezeRotation());

    entities->DetachEntity(gun->Id());
    Step();
    EXPECT_EQ(player->Weapon(), nullptr);
    EXPECT_EQ(player->ViewTarget(), nullptr);
    EXPECT_EQ(player->Range(), ring);
}

TEST_F(ChariotTest, ChangeWeaponHidesTheOldPartsAndShowsTheNewWeapon) {
    PlayerChariot* car = ShowPlayer();
    ASSERT_NE(car, nullptr);
    auto* gun = AttachPart<FakeWeapon>(*car, kWeaponType);
    auto* ring = AttachPart<FakeRing>(*car, kRingType);
    calls.clear();
    car->ChangeWeapon(30011);
    EXPECT_FALSE(gun->Available());
    EXPECT_FALSE(ring->Available());
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_NE(calls[0].find("weapon record 30011"), std::string::npos);
    EXPECT_NE(calls[0].find("owner " + std::to_string(car->Id())), std::string::npos);
    EXPECT_EQ(calls[1], "show weapon 30011");
    EXPECT_EQ(*reinterpret_cast<int*>(car->GetPlayerData()->GetWeaponData().get()), 30011);

    // Nothing attached any more: only the new weapon is shown.
    Step();
    calls.clear();
    car->ChangeWeapon(30012);
    EXPECT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls.back(), "show weapon 30012");
}

}  // namespace
}  // namespace KorvaneTest
