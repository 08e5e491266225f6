// Weapons: the volley spread, target choice through the view cone, volleys, charge and reload
// with the reload bonuses, aiming without a target, and laser mode.

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiComponents.h"
#include "game/presentation/BulletComponent.h"
#include "tests/game/units/CombatFixture.h"

namespace KorvaneTest {
namespace {

using C = CampType;

TEST_F(Combat, SpreadAlternatesAroundTheMiddleInAFanOrInParallel) {
    struct Case {
        int weapon;
        std::vector<eng::Vector2> expected;
    };
    const Case cases[] = {
        {30030, {{0, -5}, {0, 5}, {0, -15}, {0, 15}}},
        {30031, {{0, 0}, {0, 15}, {0, -15}}},
        {30032, {{0, -1.5f}, {0, 1.5f}, {0, -4.5f}, {0, 4.5f}}},  // 10 div 3 = 3
        {30033, {{0, 0}, {0.5f, 0}, {-0.5f, 0}, {1, 0}, {-1, 0}}},
        {30001, {{0, 0}}},
        {30034, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.weapon);
        const WeaponData data(-1, c.weapon, -2, C::Player);
        ASSERT_EQ(data.FireRightUp().size(), c.expected.size());
        for (size_t i = 0; i < c.expected.size(); ++i) {
            EXPECT_NEAR(data.FireRightUp()[i].x, c.expected[i].x, 1e-5f) << i;
            EXPECT_NEAR(data.FireRightUp()[i].y, c.expected[i].y, 1e-5f) << i;
        }
    }
    const WeaponData missing(-1, 39999, -2, C::Player);
    EXPECT_TRUE(missing.FireRightUp().empty());
    EXPECT_EQ(missing.AmmoCount(), 0);
}

TEST_F(Combat, TheWeaponPicksTheNearestHostileInViewAndReacquiresAfterAKill) {
    Unit* car = ShowUnit(C::Player, {0, 0, 0});
    Unit* far = ShowUnit(C::Enemy, {0, 0, 9});
    Unit* near = ShowUnit(C::Enemy, {-6, 0, 0});
    Unit* ally = ShowUnit(C::Player, {2, 0, 0});
    Unit* hidden = ShowUnit(C::Enemy, {4, 0, 0});
    Wall({3, 0, 0}, {0.5f, 4, 4});  // between the car and `hidden`
    ASSERT_TRUE(car && far && near && ally && hidden);
    Weapon* weapon = ShowWeapon(30001, *car);
    ASSERT_NE(weapon, nullptr);
    EXPECT_EQ(weapon->Owner(), car);
    EXPECT_EQ(weapon->GetGameObject().GetName(), "Weapon of " + car->GetGameObject().GetName());
    EXPECT_EQ(weapon->ViewTarget(), nullptr);  // the first search comes a second after the show
    StepSeconds(1.2f);
    EXPECT_EQ(weapon->ViewTarget(), &near->GetTransform());

    near->ApplyDamage(car, 1000, DamageType::piercingDamage, 0, 0);
    StepSeconds(0.3f);
    EXPECT_EQ(weapon->ViewTarget(), &far->GetTransform());
}

// A unit's pivot sits at its feet: shots aimed there from a gun on a roof dive under a close
// target whose body stands above the pivot. They aim at the middle of its collider instead.
TEST_F(Combat, ShotsAimAtTheMiddleOfTheTargetsColliderNotItsFeet) {
    Unit* car = ShowUnit(C::Player, {0, 0, 0});
    Unit* close = ShowUnit(C::Enemy, {0, 0, 3});
    ASSERT_TRUE(car && close);
    auto* body = close->GetGameObject().GetComponent<eng::SphereCollider>();
    ASSERT_NE(body, nullptr);
    body->SetCenter({0, 1, 0});  // level with the gun on the car's "Weapon Point"
    Weapon* weapon = ShowWeapon(30001, *car);
    ASSERT_NE(weapon, nullptr);
    StepSeconds(2.f);
    ASSERT_EQ(weapon->ViewTarget(), &close->GetTransform());
    EXPECT_NEAR(weapon->GetTransform().Forward().y, 0.f, 0.05f) << "level with the body, not down at the feet";
    EXPECT_LT(close->GetData()->HP(), 100) << "the rounds hit it";
}

TEST_F(Combat, TheConeAndTheScreenLimitWhatTheWeaponSees) {
    Unit* car = ShowUnit(C::Player, {0, 0, 0});
    Unit* behind = ShowUnit(C::Enemy, {0, 0, -5});
    Unit* ahead = ShowUnit(C::Enemy, {1, 0, 8});
    ASSERT_TRUE(car && behind && ahead);
    Weapon* weapon = ShowWeapon(30002, *car);  // 90 degrees, sweeps when idle
    ASSERT_NE(weapon, nullptr);
    weapon->LookForward = true;  // hold the car's heading so the cone stays put
    StepSeconds(1.2f);
    EXPECT_EQ(weapon->ViewTarget(), &ahead->GetTransform());

    // Off screen the view sees nothing at its next tick.
    camera->GetTransform().SetPosition({500, 60, 0});
    StepSeconds(0.5f);  // one tick of the view, then one of the weapon's search
    EXPECT_TRUE(weapon->FOV()->visibleTargets.empty());
    EXPECT_EQ(weapon->ViewTarget(), nullptr);
}

TEST_F(Combat, VolleysRunTheChargeDownThenAFullRechargeHoldsFire) {
    Unit* car = ShowUnit(C::Player, {0, 0, 0});
    Unit* target = ShowUnit(C::Enemy, {0, 0, 30}, 100000);  // in view only after moving
    ASSERT_TRUE(car && target);
    Weapon* weapon = ShowWeapon(30001, *car);  // 3 volleys, 0.2 s apart, 1.5 s recharge
    ASSERT_NE(weapon, nullptr);
    target->GetTransform().SetPosition({0, 0, 12.5f});  // in view (14), out of attack range (11)
    StepSeconds(1.5f);
    EXPECT_EQ(weapon->ViewTarget(), &target->GetTransform());
    EXPECT_EQ(Count(70001), 0);  // aimed at, not fired on
    EXPECT_GT(weapon->GetTransform().Forward().z, 0.99f);

    target->GetTransform().SetPosition({0, 0, 8});
    std::vector<float> charges;
    std::vector<int> volleyFrames;
    for (int frame = 0; frame < 240; ++frame) {
        const int before = Count(70001);
        Step();
        if (Count(70001) > before) {
            volleyFrames.push_back(frame);
            charges.push_back(weapon->ChargedValue);
        }
    }
    ASSERT_GE(volleyFrames.size(), 4u);
    EXPECT_NEAR(charges[0], 0.67f, 1e-4f);
    EXPECT_NEAR(charges[1], 0.34f, 1e-4f);
    EXPECT_EQ(charges[2], 0.f);
    EXPECT_NEAR(volleyFrames[1] - volleyFrames[0], 12, 1);  // the attack interval
    const float recharge = static_cast<float>(volleyFrames[3] - volleyFrames[2]) / 60.f;
    EXPECT_NEAR(recharge, 1.5f, 0.05f);
    EntityExtension::HideEntity(*weapon);  // no more volleys; the last round still lands
    Step(30);
    const int volleys = Count(70001);
    EXPECT_EQ(target->GetData()->HP(), 100000 - 12 * volleys);
}

TEST_F(Combat, UsePowerSpendsWholeHundredthsAndEmptiesBelowOneStep) {
    Unit* car = ShowUnit(C::Player, {0, 0, 0});
    ASSERT_NE(car, nullptr);
    auto data = std::make_shared<WeaponData>(EntityExtension::GenerateSerialId(), 30035, car->Id(),
                                             C::Player);  // 7 rounds
    EntityExtension::ShowWeapon(data);
    Step(2);
    auto* weapon = dynamic_cast<Weapon*>(EntityExtension::GetGameEntity(data->Id()));
    ASSERT_NE(weapon, nullptr);
    for (int i = 0; i < 6; ++i) weapon->UsePower(1);
    EXPECT_NEAR(weapon->ChargedValue, 0.16f, 1e-4f);
    EXPECT_EQ(weapon->Ammon(), 1);
    weapon->UsePower(1);
    EXPECT_EQ(weapon->ChargedValue, 0.f);
}

TEST_F(Combat, EveryReloadBonusShortensTheRechargeAndNoneStallsIt) {
    struct Case {
        float reward, upgrade, divisor;
    };
    const Case cases[] = {
        {1.f, 0.f, 1.f},       {0.8f, 0.f, 0.8f},  // negative reward steps, as the catalogue has them
        {1.2f, 0.f, 0.8f},                         // a positive step is a bonus too, not a slowdown
        {1.f, -0.3f, 0.7f},    {1.f, 0.3f, 0.7f}, {0.5f, -0.5f, 0.25f},
        {1.f, -1.f, 0.1f},     {1.f, -4.f, 0.1f},  // would divide by zero or turn the charge negative
        {0.1f, -0.95f, 0.01f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.reward << " " << c.upgrade);
        EXPECT_NEAR(Weapon::ReloadDivisor(c.reward, c.upgrade), c.divisor, 1e-5f);
    }

    UnitServices::Current().reloadRewardFactor = [] { return 0.5f; };
    UnitServices::Current().reloadUpgradeEffect = [] { return -2.f; };
    Unit* car = ShowUnit(C::Player, {0, 0, 0});
    ASSERT_NE(car, nullptr);
    Weapon* weapon = ShowWeapon(30001, *car);
    ASSERT_NE(weapon, nullptr);
    EXPECT_NEAR(weapon->ChargedSpeed(), (1 / 1.5f) / 0.05f, 1e-3f);
    weapon->ChargedValue = 0.f;
    weapon->InCharging = true;
    StepSeconds(0.1f);  // 1.5 s / 20
    EXPECT_FALSE(weapon->InCharging);
    EXPECT_EQ(weapon->ChargedValue, 1.f);
}

TEST_F(Combat, WithoutATargetAWideWeaponCopiesTheCarAndAConeSweeps) {
    Unit* car = ShowUnit(C::Player, {0, 0, 0});
    ASSERT_NE(car, nullptr);
    car->GetTransform().SetEulerAngles({0, 90, 0});
    Weapon* wide = ShowWeapon(30001, *car);
    Weapon* cone = ShowWeapon(30002, *car);
    ASSERT_TRUE(wide && cone);
    Step();
    EXPECT_GT(wide->GetTransform().Forward().x, 0.999f);
    const float yaw = cone->GetTransform().GetEulerAngles().y;
    Step(10);
    EXPECT_NEAR(std::fmod(cone->GetTransform().GetEulerAngles().y - yaw + 360.f, 360.f), 10.f, 0.01f);
    cone->LookForward = true;
    Step();
    EXPECT_GT(cone->GetTransform().Forward().x, 0.999f);
}

TEST_F(Combat, WrongShowDataLeavesTheWeaponInert) {
    Unit* car = ShowUnit(C::Player, {0, 0, 0});
    ASSERT_NE(car, nullptr);
    auto data = std::make_shared<UnitData>(EntityExtension::GenerateSerialId(), 30001, C::Player, 1, 1);
    EntityExtension::ShowWeapon(data);
    Step(2);
    auto* weapon = dynamic_cast<Weapon*>(EntityExtension::GetGameEntity(data->Id()));
    ASSERT_NE(weapon, nullptr);
    EXPECT_EQ(weapon->GetWeaponData(), nullptr);
    EXPECT_EQ(weapon->GetTarget(), nullptr);
    StepSeconds(1.5f);
    EXPECT_TRUE(effects.empty());
}

TEST_F(Combat, LaserModeSwitchesItsBeamsWithTheTargetInRange) {
    Unit* car = ShowUnit(C::Player, {0, 0, 0});
    Unit* target = ShowUnit(C::Enemy, {0, 0, 6}, 1000);
    ASSERT_TRUE(car && target);
    Weapon* weapon = ShowWeapon(30003, *car, true);  // two beams
    ASSERT_NE(weapon, nullptr);
    Step(2);
    ASSERT_EQ(weapon->Lasers().size(), 2u);
    EXPECT_EQ(weapon->MaxAmmon(), 1);
    for (const auto& laser : weapon->Lasers()) {
        EXPECT_FALSE(laser->BeamVisible());
        EXPECT_EQ(laser->GetGameObject().GetName(), "Laser of " + weapon->GetGameObject().GetName());
    }
    StepSeconds(1.2f);
    EXPECT_TRUE(weapon->InEmitting());
    for (const auto& laser : weapon->Lasers()) EXPECT_TRUE(laser->BeamVisible());
    EXPECT_EQ(target->GetData()->HP(), 1000);  // beams deal nothing of their own
    EXPECT_EQ(Count(70001), 0);                // and fire no bullets
    target->GetTransform().SetPosition({0, 0, 30});
    StepSeconds(0.3f);
    EXPECT_FALSE(weapon->InEmitting());
    for (const auto& laser : weapon->Lasers()) EXPECT_FALSE(laser->BeamVisible());
}

}  // namespace
}  // namespace KorvaneTest

namespace KorvaneTest {
namespace {

TEST_F(Combat, TheAmmoSlotsShowWholeVolleysAndTheSlotBeingCharged) {
    Unit* car = ShowUnit(CampType::Player, {0, 0, 0});
    ASSERT_NE(car, nullptr);
    Weapon* weapon = ShowWeapon(30001, *car);  // 3 volleys
    ASSERT_NE(weapon, nullptr);
    eng::RegisterUiComponents(eng::ComponentRegistry::Instance());  // the slots are cloned
    auto* bar = eng::GameObject::Create("Bar");
    auto* slots = eng::GameObject::Create("Slots");
    slots->GetTransform().SetParent(&bar->GetTransform());
    auto* slot = eng::GameObject::Create("Slot");
    slot->GetTransform().SetParent(&slots->GetTransform());
    auto* charge = eng::GameObject::Create("BulletCharge");
    charge->GetTransform().SetParent(&slot->GetTransform());
    charge->AddComponent<eng::Slider>();
    auto* full = eng::GameObject::Create("BulletFull");
    full->GetTransform().SetParent(&slot->GetTransform());
    full->AddComponent<eng::Image>();
    bar->SetActive(false);
    auto* hud = bar->AddComponent<BulletComponent>();
    hud->bulletParent = &slots->GetTransform();
    bar->SetActive(true);
    EXPECT_FALSE(slot->ActiveSelf());  // the template stays hidden

    hud->Init(car);
    Step();
    ASSERT_EQ(slots->GetTransform().ChildCount(), 4);
    ASSERT_EQ(hud->bullet_fulls.size(), 3u);
    auto lit = [&] {
        std::string s;
        for (const auto& image : hud->bullet_fulls) s += image->IsEnabled() ? '1' : '0';
        return s;
    };
    EXPECT_EQ(lit(), "111");
    weapon->ChargedValue = 0.5f;  // 1.5 volleys: one full, the second half charged
    Step();
    EXPECT_EQ(lit(), "100");
    EXPECT_FLOAT_EQ(hud->bullet_charges[1]->GetValue(), 0.5f);
    EXPECT_FLOAT_EQ(hud->bullet_charges[2]->GetValue(), 0.f);

    hud->Init(ShowUnit(CampType::Enemy, {5, 0, 0}));  // not the player's car: the slots stay
    weapon->ChargedValue = 1.f;
    Step();
    EXPECT_EQ(lit(), "100");
}

}  // namespace
}  // namespace KorvaneTest
