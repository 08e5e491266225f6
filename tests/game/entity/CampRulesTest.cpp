// Who may hurt whom: the relation table, the camp lists, the damage formula, the record's HP
// rules, and the choice of the nearest hostile target.

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <vector>

#include "framework/log/LogCapture.h"
#include "game/entity/AIUtility.h"
#include "tests/game/entity/EntityFixture.h"

namespace KorvaneTest {
namespace {

using C = CampType;
using R = RelationType;

// Camp values start at 1, so index a stands for camp a + 1. The table is spelled out in full, both
// halves of it, so a rule that holds in one direction only fails on the mirrored cell. The
// diagonal is not all Friendly: Neutral and Neutral2 are neutral to themselves and hostile to each
// other.
TEST(CampRules, RelationTableIsSymmetricAndUnknownPairsWithNothing) {
    constexpr R F = R::Friendly, N = R::Neutral, H = R::Hostile;
    // Rows and columns: Player, Enemy, Neutral, Player2, Enemy2, Neutral2.
    constexpr std::array<std::array<R, 6>, 6> expected = {{
        {F, H, N, H, H, N},
        {H, F, N, H, H, N},
        {N, N, N, N, N, H},
        {H, H, N, F, H, N},
        {H, H, N, H, F, N},
        {N, N, H, N, N, N},
    }};
    for (int a = 0; a < 6; ++a)
        for (int b = 0; b < 6; ++b)
            EXPECT_EQ(AIUtility::GetRelation(static_cast<C>(a + 1), static_cast<C>(b + 1)), expected[a][b])
                << CampTypeName(static_cast<C>(a + 1)) << " / " << CampTypeName(static_cast<C>(b + 1));

    // The capture has to exist before the lookup, because the warning is written during the
    // GetRelation call.
    fw::LogCapture log;
    EXPECT_EQ(AIUtility::GetRelation(C::Player, C::Unknown), R::Unknown);
    // The names come after the swap, lower camp first.
    EXPECT_TRUE(log.Contains(fw::LogLevel::Warning, "Unknown relation between 'Unknown' and 'Player'."));
    // Equal camps do not make a pair Friendly here: Unknown stays Unknown even towards itself.
    EXPECT_EQ(AIUtility::GetRelation(C::Unknown, C::Unknown), R::Unknown);
    EXPECT_EQ(AIUtility::GetRelation(static_cast<C>(200), C::Enemy),
              R::Unknown);  // a byte outside the enumeration
}

TEST(CampRules, CampListsAreAscendingAndCached) {
    // Held by reference on purpose: the address check below would fail on a copy even if the cache
    // worked.
    const std::vector<C>& hostile = AIUtility::GetCamps(C::Player, R::Hostile);
    EXPECT_EQ(hostile, (std::vector<C>{C::Enemy, C::Player2, C::Enemy2}));
    EXPECT_EQ(&AIUtility::GetCamps(C::Player, R::Hostile), &hostile);
    // The asking camp appears in its own list, and Neutral2 is absent because it is hostile to
    // Neutral.
    EXPECT_EQ(AIUtility::GetCamps(C::Neutral, R::Neutral),
              (std::vector<C>{C::Player, C::Enemy, C::Neutral, C::Player2, C::Enemy2}));
    EXPECT_EQ(AIUtility::GetCamps(C::Enemy, R::Unknown), (std::vector<C>{C::Unknown}));
    // A camp value outside the table gives an empty list instead of an error.
    EXPECT_TRUE(AIUtility::GetCamps(static_cast<C>(9), R::Hostile).empty());
}

TEST(CampRules, DamageFormula) {
    struct Case {
        int attack, defense, expected;
    };
    // The expected values fit attack² / (attack + defense), truncated: 7 against 2 gives 49 / 9 =
    // 5. Negative defense counts as 0, so 10 against -5 stays 10 instead of doubling to 20. Attack
    // 0 against 0 must not divide by zero.
    for (const Case& c : {Case{10, -5, 10}, Case{10, 10, 5}, Case{0, 0, 0}, Case{-3, 0, 0}, Case{7, 2, 5},
                          // 32-bit attack² would overflow: the result saturates instead.
                          Case{50000, 0, 50000}, Case{INT_MAX, INT_MAX, INT_MAX / 2}})
        EXPECT_EQ(AIUtility::CalcDamageHP(c.attack, c.defense), c.expected)
            << c.attack << " vs " << c.defense;
}

TEST(CampRules, RecordHPAndShieldClampOnlyFromAbove) {
    // The constructor passes the starting HP through SetHP, so it obeys the same cap of 300.
    UnitData data(-1, 1, C::Player, 300, 0);
    EXPECT_EQ(data.HP(), 0);
    data.SetHP(350);
    EXPECT_EQ(data.HP(), 300);
    data.SetHP(-20);
    // Overkill stays visible as negative HP, so a death check has to test for zero or less, not
    // for exactly zero.
    EXPECT_EQ(data.HP(), -20);
    // The shield shares the HP maximum as its cap: 1000 becomes 300.
    data.SetCurShield(1000);
    EXPECT_EQ(data.CurShield(), 300);
    data.SetHP(150);
    EXPECT_FLOAT_EQ(data.HPRatio(), 0.5f);
    // With a maximum of 0 the ratio is defined as 0, where a plain division would give
    // not-a-number.
    EXPECT_FLOAT_EQ(UnitData(-2, 1, C::Enemy, 0, 0).HPRatio(), 0.f);
}

class TargetChoice : public EntityTest {};

TEST_F(TargetChoice, NearestLiveShownHostileStrictlyInsideTheBound) {
    Unit* shooter = ShowUnit(C::Player, 100, 100);
    Unit* friendNear = ShowUnit(C::Player, 100, 100, kUnitType, {1, 0, 0});
    Unit* neutralNear = ShowUnit(C::Neutral, 100, 100, kUnitType, {0, 0, 1});
    // Shown with 0 HP and never hit, so it is still on stage and its HP alone rules it out.
    Unit* deadNear = ShowUnit(C::Enemy, 100, 0, kUnitType, {1, 0, 1});
    Unit* hiddenNear = ShowUnit(C::Enemy, 100, 100, kUnitType, {0, 0, 2});
    Unit* far = ShowUnit(C::Enemy, 100, 100, kUnitType, {8, 0, 0});
    Unit* near = ShowUnit(C::Enemy2, 100, 100, kUnitType, {0, 0, 5});
    Unit* tie = ShowUnit(C::Enemy, 100, 100, kUnitType, {5, 0, 0});
    Unit* atBound = ShowUnit(C::Enemy, 100, 100, kUnitType, {0, 0, 10});
    for (Unit* u : {shooter, friendNear, neutralNear, deadNear, hiddenNear, far, near, tie, atBound})
        ASSERT_NE(u, nullptr);
    // Hidden only after its pointer was checked; its transform still goes into the list below.
    EntityExtension::HideEntity(*hiddenNear);
    eng::GameObject* scenery = eng::GameObject::Create("Rock");

    using T = eng::Ref<eng::Transform>;
    // The list starts with an empty reference and an object that has no entity, and both must be
    // skipped. The excluded units stand 1 to 2 away, nearer than any valid target, so a missing
    // filter would pick one of them. The unit at 8 precedes the one at 5, so taking the first
    // match fails too.
    std::vector<T> seen = {T{},
                           &scenery->GetTransform(),
                           &friendNear->GetTransform(),
                           &neutralNear->GetTransform(),
                           &deadNear->GetTransform(),
                           &hiddenNear->GetTransform(),
                           &far->GetTransform(),
                           &near->GetTransform(),
                           &tie->GetTransform(),
                           &atBound->GetTransform()};
    EXPECT_EQ(AIUtility::GetTarget(*shooter, seen, 20.f),
              &near->GetTransform());                               // ties keep the earlier entry
    EXPECT_EQ(AIUtility::GetTarget(*shooter, seen, 5.f), nullptr);  // 5 is not strictly closer
    // The bound is exclusive at this distance as well: a lone candidate exactly 10 away is
    // refused.
    EXPECT_EQ(AIUtility::GetTarget(*shooter, std::vector<T>{&atBound->GetTransform()}, 10.f), nullptr);
    EXPECT_EQ(AIUtility::GetTarget(*shooter, std::vector<T>{}, 100.f), nullptr);
    EXPECT_FLOAT_EQ(AIUtility::GetDistance(*shooter, *far), 8.f);
}

}  // namespace
}  // namespace KorvaneTest
