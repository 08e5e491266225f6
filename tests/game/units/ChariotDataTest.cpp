// The car record: its derived HP and speed bonuses, and what it takes from its table row.

#include <gtest/gtest.h>

#include "tests/game/units/ChariotFixture.h"

namespace KorvaneTest {
namespace {

/// A record with the stats a test gives it, without a row.
class StatData final : public ChariotData {
public:
    StatData(int maxHP, int basicHpUp, float extraHpUp) : ChariotData(-1, 0, CampType::Player) {
        m_MaxHP = maxHP;
        m_BasicHpUp = basicHpUp;
        ExtraHpUp = extraHpUp;
    }
};

TEST(ChariotData, MaxHPAddsTheTruncatedBonus) {
    struct Case {
        int maxHP;
        int basicHpUp;
        float extraHpUp;
        int finalHpUp;
        int expectedMaxHP;
    };
    for (const Case& c :
         {Case{100, 1, 0.5f, 150, 250}, Case{300, 0, 0.f, 0, 300}, Case{300, 0, 0.333f, 99, 399},
          Case{100, 0, -0.255f, -25, 75}, Case{2'000'000'000, 1, 0.f, 2'000'000'000, 2'147'483'647},
          // Twenty upgrade levels of 0.5 %: a float sum a hair under 10 % still gives 30 HP.
          Case{300, 0, 20 * 0.005f, 30, 330}}) {
        StatData data(c.maxHP, c.basicHpUp, c.extraHpUp);
        EXPECT_EQ(data.FinalHpUp(), c.finalHpUp) << c.maxHP << " " << c.extraHpUp;
        EXPECT_EQ(data.MaxHP(), c.expectedMaxHP) << c.maxHP << " " << c.extraHpUp;
        data.SetFinalHpUp(7);
        EXPECT_EQ(data.FinalHpUp(), c.finalHpUp);
    }
}

TEST_F(ChariotTest, RecordTakesItsRowAndAWeaponRecordOwnedByTheCar) {
    PlayerChariotData data(-50, 10002);
    EXPECT_EQ(data.Camp(), CampType::Player);
    EXPECT_EQ(data.BaseMaxHP(), 620);
    EXPECT_EQ(data.HP(), 620);
    EXPECT_FLOAT_EQ(data.Speed(), 7.5f * 1.05f);
    EXPECT_FLOAT_EQ(data.FinalAttackUp(), 0.1f);
    EXPECT_EQ(data.ChariotLevel(), 2);
    EXPECT_EQ(data.DeadEffectId(), 70005);
    EXPECT_EQ(data.ChariotHitEffectId(), 70004);
    EXPECT_FALSE(data.ChaseState());
    const WeaponData* weapon = data.GetWeaponData().get();
    ASSERT_NE(weapon, nullptr);
    EXPECT_EQ(weapon->TypeId(), 30002);
    EXPECT_LT(weapon->Id(), 0);
    EXPECT_NE(weapon->Id(), data.Id());
    EXPECT_EQ(weapon->OwnerId(), -50);
    EXPECT_EQ(weapon->OwnerCamp(), CampType::Player);
    EXPECT_GT(weapon->AttackRadius(), 0.f);  // filled from its own row

    data.ExtraSpeedUp = 0.2f;
    data.ExtraHpUp = 0.5f;
    EXPECT_FLOAT_EQ(data.Speed(), 7.5f * 1.25f);
    EXPECT_EQ(data.MaxHP(), 930);

    EnemyChariotData enemy(-51, 10101);
    EXPECT_EQ(enemy.Camp(), CampType::Enemy);
    EXPECT_TRUE(enemy.ChaseState());
    EXPECT_FLOAT_EQ(enemy.ChaseDistance(), 16.f);
}

TEST_F(ChariotTest, MissingRowLeavesZerosAndNoWeapon) {
    PlayerChariotData data(-60, 12345);
    EXPECT_EQ(data.MaxHP(), 0);
    EXPECT_EQ(data.HP(), 0);
    EXPECT_FLOAT_EQ(data.Speed(), 0.f);
    EXPECT_EQ(data.GetWeaponData(), nullptr);
}

}  // namespace
}  // namespace KorvaneTest
