// The upgrades and rewards on a live player car: the record's extra factors, the HP step of a
// bought HP level during a stage, and the rewards' view of the car.

#include "framework/datanode/DataNodeComponent.h"
#include "framework/setting/SettingComponent.h"
#include "game/progress/BasePropertyLevelUpComponent.h"
#include "game/progress/PlayerDataSave.h"
#include "game/units/PlayerCarUpgrades.h"
#include "game/units/PlayerRewardCar.h"
#include "tests/game/units/ChariotFixture.h"

namespace KorvaneTest {
namespace {

// Puts the settings store, the data nodes and the upgrade component into the entry slots on top of
// the live-car fixture, because the upgrade code finds them there. A test sets a level on the
// upgrade component, has PlayerCarUpgrades bring it to the car's record, and reads the record
// back. The slots must be filled before that call: with the upgrade slot empty, Apply gives no
// bonus.
class PlayerUpgradesTest : public ChariotTest {
protected:
    PlayerUpgradesTest() {
        auto* go = eng::GameObject::Create("Progress");
        settings = go->AddComponent<fw::SettingComponent>();
        settings->UseMemory();
        nodes = go->AddComponent<fw::DataNodeComponent>();
        upgrades = go->AddComponent<BasePropertyLevelUpComponent>();
        GameEntry::Slots& slots = GameEntry::WorldSlots();
        slots.Setting = settings;
        slots.DataNode = nodes;
        slots.PropertyLevelUpComponent = upgrades;
    }
    fw::SettingComponent* settings = nullptr;
    fw::DataNodeComponent* nodes = nullptr;
    BasePropertyLevelUpComponent* upgrades = nullptr;
};

// Level 20 must give 0.1, twenty times the 0.005 that the first level heals in the next test;
// attack level 5 must give 0.05.
TEST_F(PlayerUpgradesTest, TheRecordTakesTheHpAndAttackEffects) {
    PlayerChariot* car = ShowPlayer();
    ASSERT_NE(car, nullptr);
    PlayerChariotData& data = *car->GetPlayerData();
    const int baseMax = data.MaxHP();
    upgrades->SetCurPlayerHpUpLevel(20);
    upgrades->SetCurPlayerAtkUpLevel(5);
    PlayerCarUpgrades::Apply(data);
    EXPECT_FLOAT_EQ(data.ExtraHpUp, 0.1f);
    EXPECT_FLOAT_EQ(data.ExtraAttackUp, 0.05f);
    EXPECT_GT(data.MaxHP(), baseMax);
    // Without the upgrade component the record carries no bonus.
    GameEntry::WorldSlots().PropertyLevelUpComponent = nullptr;
    // Apply sets the factors instead of adding to them, so a second call takes the earlier bonus
    // away and the maximum returns to its base.
    PlayerCarUpgrades::Apply(data);
    EXPECT_EQ(data.ExtraHpUp, 0.f);
    EXPECT_EQ(data.MaxHP(), baseMax);
}

TEST_F(PlayerUpgradesTest, ABoughtHpLevelHealsTheLiveCarAndTheCarriedRecord) {
    PlayerChariot* car = ShowPlayer();
    ASSERT_NE(car, nullptr);
    auto record = PlayerDataSave::GetOrAddNode(nodes);
    ASSERT_NE(record, nullptr);
    PlayerChariotData& data = *car->GetPlayerData();
    // Half HP leaves room for the heal, which a full car could not show.
    data.SetHP(data.MaxHP() / 2);
    upgrades->SetCurPlayerHpUpLevel(1);

    // With false the carried record must stay at 0. The HP is read after this call, so it is the
    // base for the heal that follows.
    PlayerCarUpgrades::OnUpCostChanged(*car, false);
    const int half = data.HP();
    EXPECT_EQ(record->CurHp(), 0);

    PlayerCarUpgrades::OnUpCostChanged(*car, true);
    // Uses the maximum as it stands after the purchase and drops the fraction: a maximum of 1050
    // would give 5.25, so 5 HP.
    const int step = static_cast<int>(0.005f * static_cast<float>(data.MaxHP()));
    EXPECT_EQ(data.HP(), half + step);
    EXPECT_EQ(record->CurHp(), half + step);
}

TEST_F(PlayerUpgradesTest, RewardsSeeTheLiveCarOrNone) {
    PlayerChariot* live = nullptr;
    // The view asks the lambda for the car, and live is captured by reference, so the assignment
    // further down reaches the same view without rebuilding it.
    PlayerRewardCar view([&live] { return live; });
    EXPECT_FALSE(view.Present());
    view.AddShieldPercent(0.5f);  // nothing to act on: no crash

    live = ShowPlayer();
    ASSERT_NE(live, nullptr);
    PlayerChariotData& data = *live->GetPlayerData();
    EXPECT_TRUE(view.Present());
    EXPECT_EQ(view.ChariotLevel(), data.ChariotLevel());
    data.SetHP(data.MaxHP() / 4);
    // HP is a whole number, so a quarter of the maximum may be slightly off; hence the tolerance.
    EXPECT_NEAR(view.HPRatio(), 0.25f, 0.01f);
    view.RecoverHpPercent(0.5f);
    // The percentage is of the maximum and not of what is left: 0.25 + 0.5 = 0.75.
    EXPECT_NEAR(view.HPRatio(), 0.75f, 0.01f);
    view.AddShieldPercent(0.2f);
    EXPECT_EQ(data.CurShield(), static_cast<int>(0.2f * static_cast<float>(data.MaxShield())));
}

}  // namespace
}  // namespace KorvaneTest
