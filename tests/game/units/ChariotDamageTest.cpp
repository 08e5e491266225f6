// Damage to cars: the hit effect and sound by the kind of attacker, the shield and HP through
// the car's record, the test flag that keeps HP, death with its shake, effect and hide, cars
// ramming each other, the player's haptics, and shields gained.

#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "game/units/Bullet.h"
#include "packages/camerashake/CameraShaker.h"
#include "packages/haptics/Haptics.h"
#include "packages/haptics/RecordingHaptics.h"
#include "tests/game/units/ChariotFixture.h"

namespace KorvaneTest {
namespace {

// Compares axis by axis with an absolute tolerance, and because the checks are not fatal a failure
// reports each axis that is off.
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// Each case passes hit effect 0 to let the attacker's kind choose, giving 70003 for a bullet,
// 70004 for a car and 0 for no attacker. The last case passes 70009 with a car as attacker, and
// that number wins over 70004.
TEST_F(ChariotTest, HitEffectAndSoundFollowTheAttacker) {
    PlayerChariot* car = ShowPlayer(kBoxCar, {0, 0, 0});
    EnemyChariot* rammer = ShowEnemy(kEnemyCar, {4, 0, 3});
    auto* shot = ShowPart<Bullet>(50001);
    ASSERT_TRUE(car && rammer && shot);
    // A yaw of 90 degrees turns the bullet's forward from +z to +x, which is why the bullet case
    // expects the direction (1, 0, 0).
    shot->GetTransform().SetRotation(eng::Quaternion::Euler(0, 90, 0));
    struct Case {
        const char* what;
        Entity* attacker;
        int hitEffect;
        int hitSound;
        int expectedEffect;
        Vector3 direction;
    };
    // This points from the rammer to the car. The offset (-4, 0, -3) has length 5, so the unit
    // vector is (-0.8, 0, -0.6).
    const Vector3 away = Vector3{-4.f, 0.f, -3.f}.Normalized();
    for (const Case& c :
         {Case{"bullet", shot, 0, 0, 70003, {1, 0, 0}}, Case{"car", rammer, 0, 0, 70004, away},
          Case{"none", nullptr, 0, 0, 0, {}}, Case{"given", rammer, 70009, 31099, 70009, away}}) {
        // The recorder only appends, so without this the size check would count the effects of
        // earlier cases.
        effects.clear();
        car->ApplyDamage(c.attacker, 10.f, DamageType::normalDamage, c.hitEffect, c.hitSound);
        Step(2);
        if (c.expectedEffect == 0) {
            EXPECT_TRUE(effects.empty()) << c.what << ": effect 0 has no template, nothing shows";
            continue;
        }
        ASSERT_EQ(effects.size(), 1u) << c.what;
        EXPECT_EQ(effects[0].typeId, c.expectedEffect) << c.what;
        EXPECT_FLOAT_EQ(effects[0].keep, 3.f);
        ExpectNear(effects[0].at, car->GetTransform().GetLocalPosition());
        // The rotation is made from the direction's components read as degrees.
        const eng::Quaternion expected = eng::Quaternion::Euler(c.direction);
        // A quaternion and its negative are the same rotation, so the absolute dot product is
        // compared with 1 instead of comparing components.
        EXPECT_NEAR(std::abs(eng::Quaternion::Dot(effects[0].rotation, expected)), 1.f, 1e-5f) << c.what;
    }
    // All four cases cost 10 HP, including the one without an attacker that shows no effect.
    EXPECT_EQ(car->GetData()->HP(), car->GetData()->MaxHP() - 40);
}

TEST_F(ChariotTest, DamageGoesThroughShieldThenHPAndTheTestFlagKeepsBoth) {
    PlayerChariot* car = ShowPlayer();
    ASSERT_NE(car, nullptr);
    const int max = car->GetData()->MaxHP();  // the shield's cap too
    // The shield absorbs first and HP pays only the rest: of 40 damage, 25 empties the shield and
    // 15 comes off HP.
    car->AddShield(25);
    car->ApplyDamage(nullptr, 40.f, DamageType::normalDamage, 0, 0);
    EXPECT_EQ(car->GetData()->CurShield(), 0);
    EXPECT_EQ(car->GetData()->HP(), max - 15);
    // The float overload adds a fraction of the maximum, while an int adds points. Writing 0.5f
    // instead of an int therefore changes the meaning, not just the type.
    car->AddShield(0.5f);
    EXPECT_EQ(car->GetData()->CurShield(), max / 2);
    car->AddShield(1000);
    EXPECT_EQ(car->GetData()->CurShield(), max);

    // Set only now, so that the reduced HP and the full shield are the baseline that both damage
    // types must leave alone. The hits still show their effects.
    GameEntry::WorldSlots().TestFlag.noHarm = true;
    effects.clear();
    car->ApplyDamage(nullptr, 500.f, DamageType::piercingDamage, 70003, 0);
    car->ApplyDamage(nullptr, 500.f, DamageType::normalDamage, 70003, 0);
    Step(2);
    EXPECT_EQ(effects.size(), 2u);
    EXPECT_EQ(car->GetData()->HP(), max - 15);
    EXPECT_EQ(car->GetData()->CurShield(), max);
    EXPECT_TRUE(car->Available());
}

TEST_F(ChariotTest, DeathShakesLeavesTheWreckEffectAndHidesTheCar) {
    // The recorder is cleared after Init, so the later comparison of the whole played list sees
    // only what this death plays.
    pkg::Haptics::Init(false);
    pkg::Haptics::Recording()->Clear();
    PlayerChariot* car = ShowPlayer(kBoxCar, {2, 0, 5});
    ASSERT_NE(car, nullptr);
    int deadActions = 0;
    car->OnDeadAction.AddListener([&] { ++deadActions; });
    // Taken before the fatal hit, because the car is hidden by the time the effect is compared
    // with it.
    const Vector3 at = car->GetTransform().GetLocalPosition();
    effects.clear();
    car->ApplyDamage(nullptr, 1000.f, DamageType::piercingDamage, 0, 0);
    // No frame has passed yet: death, its action and the hide all happen inside ApplyDamage. Only
    // the wreck effect has to wait for the following steps.
    EXPECT_FALSE(car->Available());
    EXPECT_EQ(deadActions, 1);
    Step(2);
    ASSERT_EQ(effects.size(), 1u) << "the hit effect of no attacker (0) shows nothing, the wreck does";
    EXPECT_EQ(effects[0].typeId, 70005);
    ExpectNear(effects[0].at, at);
    ASSERT_NE(pkg::CameraShaker::Instance(), nullptr);
    EXPECT_EQ(pkg::CameraShaker::Instance()->ActiveShakeCount(), 1);
    EXPECT_EQ(pkg::Haptics::Recording()->Played(), std::vector<pkg::HapticType>{pkg::HapticType::Vibrate});

    // A dead car shows nothing more.
    effects.clear();
    car->ApplyDamage(nullptr, 10.f, DamageType::normalDamage, 70003, 0);
    Step(2);
    EXPECT_TRUE(effects.empty());
    EXPECT_EQ(deadActions, 1);
}

TEST_F(ChariotTest, RammingAHostileCarShowsItsHitEffectButCostsNoHP) {
    PlayerChariot* player = ShowPlayer(kBoxCar, {0, 0, 0});
    EnemyChariot* enemy = ShowEnemy(kEnemyCar, {0, 0, 5});
    ASSERT_TRUE(player && enemy);
    effects.clear();
    player->CachedCollider()->AttachedRigidBody()->SetVelocity({0, 0, 6});
    enemy->CachedCollider()->AttachedRigidBody()->SetVelocity({0, 0, -6});
    // The boxes are 3 long, so centres 5 apart leave a gap of 2. Closing at 12 units a second
    // covers 0.24 a frame, so contact is due after about 9 frames, and 50 is only an upper bound.
    for (int i = 0; i < 50 && effects.size() < 2; ++i) Step();
    ASSERT_EQ(effects.size(), 2u);
    for (const ShownEffect& e : effects) {
        EXPECT_EQ(e.typeId, 70004);
        // Yaw may come back just below 360 instead of near 0, so it is wrapped to the range around
        // zero: 359.9995 becomes 539.9995, then 179.9995, then -0.0005.
        const Vector3 euler = e.rotation.EulerAngles();
        // The direction is horizontal: its y part (the yaw read as degrees) is 0.
        EXPECT_NEAR(std::fmod(euler.y + 180.f, 360.f) - 180.f, 0.f, 1e-3f);
    }
    EXPECT_EQ(player->GetData()->HP(), player->GetData()->MaxHP());
    EXPECT_EQ(enemy->GetData()->HP(), 70);
}

}  // namespace
}  // namespace KorvaneTest
