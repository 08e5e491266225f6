// The air strike's bombs as the game drops them: an enemy-side delayed bomb that blows up on its
// fuse and hurts the player's side only; a plain unit never commands a strike.

#include "game/level/HazardHooks.h"
#include "game/modes/HazardUnitHooks.h"
#include "tests/game/units/CombatFixture.h"

namespace KorvaneTest {
namespace {

TEST_F(Combat, AStrikeBombLiesWhereDroppedAndHurtsOnlyThePlayersSide) {
    InstallHazardHooks();
    Unit* car = ShowUnit(CampType::Player, {5, 0, 6});
    Unit* soldier = ShowUnit(CampType::Enemy, {6, 0, 5});
    ASSERT_TRUE(car && soldier);
    const HazardHooks& hooks = HazardHooks::Current();
    EXPECT_FALSE(hooks.canCommand(*soldier));

    hooks.showBomb(50009, {5, 0, 5});
    Step();
    Bullet* bomb = nullptr;
    for (const fw::Entity* e : entities->GetAllLoadedEntities())
        if (auto* b = dynamic_cast<Bullet*>(e->Logic())) bomb = b;
    ASSERT_NE(bomb, nullptr);
    EXPECT_EQ(bomb->GetBulletData()->OwnerCamp(), CampType::Enemy);
    EXPECT_EQ(bomb->GetTransform().GetPosition(), (eng::Vector3{5, 0, 5}));
    StepSeconds(1.0f);
    EXPECT_EQ(car->GetData()->HP(), 100) << "the fuse runs 1.2 s";
    StepSeconds(0.3f);
    EXPECT_EQ(car->GetData()->HP(), 60);
    EXPECT_EQ(soldier->GetData()->HP(), 100);
}

}  // namespace
}  // namespace KorvaneTest
