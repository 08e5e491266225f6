// The property upgrades: prices and effects by level, the caps, what a purchase changes and
// what it broadcasts, and purchases that cannot be paid or written.

#include <vector>

#include "framework/log/LogCapture.h"
#include "game/progress/BasePropertyLevelUpComponent.h"
#include "game/runtime/DataCenter.h"
#include "tests/game/progress/ProgressFixture.h"

namespace {

using Korvane::BasePropertyLevelUpComponent;

// Puts the upgrade component on the same object as the settings and fills the two slots the base
// fixture leaves empty, so a purchase can reach both the balance and the levels.
class PropertyUpgradeTest : public KorvaneTest::ProgressTest {
protected:
    PropertyUpgradeTest() {
        Korvane::GameEntry::Slots& slots = Korvane::GameEntry::WorldSlots();
        slots.PlayerMoneyComponent = money;
        up = settings->GetGameObject().AddComponent<BasePropertyLevelUpComponent>();
        slots.PropertyLevelUpComponent = up;
        EXPECT_TRUE(Korvane::DataCenter::Instance().AddListener(
            "OnUpCostChanged", eng::Delegate<void(bool)>([this](bool hp) { changes.push_back(hp); })));
    }
    BasePropertyLevelUpComponent* up = nullptr;
    // Holds one entry per "OnUpCostChanged" broadcast in order of arrival, so comparing the whole
    // vector checks the number of broadcasts as well as their flags.
    std::vector<bool> changes;
};

TEST_F(PropertyUpgradeTest, PricesAndEffectsFollowTheLevels) {
    // HP stops at level 80; reload and attack at 100.
    const struct {
        int hpLevel, level;
        float hpCost, reloadCost, atkCost;
        float hpEffect, reloadEffect, atkEffect;
    } rows[] = {
        {0, 0, 50, 55, 60, 0.f, 0.f, 0.f},
        {1, 1, 60, 75, 70, 0.005f, -0.005f, 0.01f},
        {79, 99, 840, 2035, 1050, 0.395f, -0.495f, 0.99f},
        {80, 100, 850, 2055, 1060, 0.4f, -0.5f, 1.f},
    };
    // The rows follow straight lines: HP costs 50 + 10 per level (79 gives 840), reload 55 + 20
    // (99 gives 2035), attack 60 + 10 (99 gives 1050). Effects grow by 0.005, -0.005 and 0.01 per
    // level, so HP level 79 gives 0.395.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.level);
        up->SetCurPlayerHpUpLevel(row.hpLevel);
        up->SetCurPlayerReloadSpeedUpLevel(row.level);
        up->SetCurPlayerAtkUpLevel(row.level);
        // Prices are whole numbers that a float holds exactly, so they are compared exactly; the
        // effects are fractions and get a tolerance.
        EXPECT_EQ(up->GetHPUPCost(), row.hpCost);
        EXPECT_EQ(up->GetReloadSpeedUPCost(), row.reloadCost);
        EXPECT_EQ(up->GetAtkUPCost(), row.atkCost);
        EXPECT_FLOAT_EQ(up->GetHpLevelUpEffect(), row.hpEffect);
        EXPECT_FLOAT_EQ(up->GetReloadSpeedLevelUpEffect(), row.reloadEffect);
        EXPECT_FLOAT_EQ(up->GetAtkUpLevelUpEffect(), row.atkEffect);
    }
}

// Four attempts produce four broadcasts: the bought HP level sends true, then the capped HP
// attempt, the bought reload level and the unpaid attack level send false.
TEST_F(PropertyUpgradeTest, BuyingPaysTheShownPriceUpToTheCap) {
    ASSERT_TRUE(money->SetPlayerMoney(1000.f));
    up->SetCurPlayerHpUpLevel(79);
    EXPECT_TRUE(up->HpLevelUp());
    EXPECT_EQ(up->CurPlayerHpUpLevel(), 80);
    EXPECT_EQ(settings->GetInt("CurPlayerHpUpLevel"), 80);
    // The price is taken at the level before the purchase: 1000 - 840 = 160. Charging the level-80
    // price of 850 would leave 150.
    EXPECT_FLOAT_EQ(money->PlayerMoney(), 160.f);
    // At the cap nothing is charged, but the window still hears of the attempt.
    EXPECT_FALSE(up->HpLevelUp());
    EXPECT_EQ(up->CurPlayerHpUpLevel(), 80);
    EXPECT_FLOAT_EQ(money->PlayerMoney(), 160.f);
    // Reload and attack: the balance exactly covers, then falls 1 short.
    ASSERT_TRUE(money->SetPlayerMoney(55.f + 59.f));
    // The balance is 114. Reload at level 0 costs 55 and leaves 59, and attack at level 0 costs
    // 60.
    EXPECT_TRUE(up->ReloadSpeedLevelUp());
    EXPECT_FALSE(up->AtkLevelUp());
    EXPECT_EQ(up->CurPlayerReloadSpeedUpLevel(), 1);
    EXPECT_EQ(up->CurPlayerAtkUpLevel(), 0);
    EXPECT_FLOAT_EQ(money->PlayerMoney(), 59.f);
    // Only a bought HP level tells the stage to grow the car.
    EXPECT_EQ(changes, (std::vector<bool>{true, false, false, false}));
}

TEST_F(PropertyUpgradeTest, APurchaseThatCannotBeWrittenChangesNothing) {
    // Attack at level 3 costs 60 + 3 * 10 = 90, so 500 covers it and the refusal below cannot come
    // from a lack of money.
    ASSERT_TRUE(money->SetPlayerMoney(500.f));
    up->SetCurPlayerAtkUpLevel(3);
    // Emptying the slot takes the store away from the purchase while the component behind it keeps
    // its values.
    Korvane::GameEntry::WorldSlots().Setting = nullptr;
    fw::LogCapture log;
    EXPECT_FALSE(up->AtkLevelUp());
    EXPECT_TRUE(log.Contains(fw::LogLevel::Error, "CurPlayerAtkUpLevel"));
    // The store goes back before the reads, so they show what it held before the failed attempt.
    Korvane::GameEntry::WorldSlots().Setting = settings;
    EXPECT_EQ(up->CurPlayerAtkUpLevel(), 3);
    EXPECT_FLOAT_EQ(money->PlayerMoney(), 500.f);
    EXPECT_EQ(changes, std::vector<bool>{false});
}

TEST_F(PropertyUpgradeTest, StoredLevelsOutsideTheirRangeReadAtTheBound) {
    // Writing to the store directly goes around the level setters, which is how a value outside 0
    // to 80 gets in.
    settings->SetInt("CurPlayerHpUpLevel", 500);
    settings->SetInt("CurPlayerReloadSpeedUpLevel", -4);
    fw::LogCapture log;
    EXPECT_EQ(up->CurPlayerHpUpLevel(), 80);
    EXPECT_EQ(up->CurPlayerReloadSpeedUpLevel(), 0);
    EXPECT_TRUE(log.Contains(fw::LogLevel::Warning, "CurPlayerHpUpLevel"));
    // 5000 is far above the level-80 price of 850, so the refusal shows that the clamped level
    // counts as the cap.
    ASSERT_TRUE(money->SetPlayerMoney(5000.f));
    EXPECT_FALSE(up->HpLevelUp());
    EXPECT_FLOAT_EQ(money->PlayerMoney(), 5000.f);
}

}  // namespace
