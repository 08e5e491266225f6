// Bullets: each launch type's hit, splash, break and flight limit.

#include "tests/game/units/CombatFixture.h"

namespace KorvaneTest {
namespace {

// A broken prop is removed: ask through a reference, never a pointer kept from before.
bool Broken(const eng::Ref<pkg::Destructible>& prop) { return !prop || prop->IsBroken(); }


using C = CampType;

// False for null and for a bullet that has ended. The tests ask it of pointers kept from the
// launch, also after the bullet has hit something.
bool Shown(const Bullet* bullet) {
    return bullet && bullet->Available();
}

// Runs the same shot against four set-ups. The 70009 count tells a bullet that broke or reached
// its limit, which leaves one such effect, from one that hit a unit, which leaves none.
TEST_F(Combat, AStraightBulletHitsBreaksOrFliesOnByWhatItMeets) {
    struct Case {
        const char* name;
        C targetCamp;
        bool wall;     // a wall at z 4, before the unit at z 6
        float flight;  // the bullet's limit
        int targetHP;  // after 1 s
        bool shown;    // the bullet after 1 s
        int brokenEffects;
    };
    // With a limit of 11 the bullet passes an own unit at z 6 unharmed and ends beyond it. A limit
    // of -1 means none, so the last bullet is still flying after a second, having passed a neutral
    // unit without hurting it.
    const Case cases[] = {
        {"hostile unit", C::Enemy, false, 11, 100 - 12, false, 0},
        {"own camp flies through to its limit", C::Player, false, 11, 100, false, 1},
        {"wall breaks it", C::Enemy, true, 11, 100, false, 1},
        {"no limit flies on", C::Neutral, false, -1, 100, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Effects add up over the whole test, so they are cleared to let the count belong to one
        // case.
        effects.clear();
        Unit* shooter = ShowUnit(C::Player, {0, 0, -50});
        Unit* target = ShowUnit(c.targetCamp, {0, 0, 6});
        eng::GameObject* wall = c.wall ? Wall({0, 0, 4}, {4, 4, 0.5f}) : nullptr;
        ASSERT_TRUE(shooter && target);
        // The bullet starts at the origin, far in front of its shooter at z -50, so the shooter's
        // own body plays no part.
        Bullet* bullet = ShowBullet(50001, *shooter, {0, 0, 0}, c.flight);
        ASSERT_NE(bullet, nullptr);
        StepSeconds(1.f);  // 30 m at 30 m/s
        EXPECT_EQ(target->GetData()->HP(), c.targetHP);
        EXPECT_EQ(Shown(bullet), c.shown);
        EXPECT_EQ(Count(70009), c.brokenEffects);
        if (c.shown) {
            // A little under the nominal 30 m, leaving room for the frames before the bullet
            // starts to move.
            EXPECT_GT(bullet->GetTransform().GetPosition().z, 25.f);
        }
        // Only a bullet still in flight is hidden here; the others have already ended by
        // themselves. The two steps afterwards let the removals take effect before the next case
        // uses the same positions.
        if (Shown(bullet)) EntityExtension::HideEntity(*bullet);
        EntityExtension::HideEntity(*target);
        EntityExtension::HideEntity(*shooter);
        if (wall) eng::Object::Destroy(wall);
        Step(2);
    }
}

TEST_F(Combat, ASplashHurtsEveryHostileInItsRadiusOnce) {
    Unit* shooter = ShowUnit(C::Player, {0, 0, -50});
    Unit* hit = ShowUnit(C::Enemy, {0, 0, 5});
    Unit* beside = ShowUnit(C::Enemy, {1.8f, 0, 5});
    // As far from the hit as the hostile unit on the other side, so it is spared for its camp and
    // not for its distance.
    Unit* ally = ShowUnit(C::Player, {-1.8f, 0, 5});
    Unit* outside = ShowUnit(C::Enemy, {5, 0, 5});
    ASSERT_TRUE(shooter && hit && beside && ally && outside);
    // The data is built by hand because DamageUp has to be set before the bullet is shown.
    auto data =
        std::make_shared<BulletData>(EntityExtension::GenerateSerialId(), 50002, shooter->Id(), C::Player);
    data->DamageUp = 0.5f;  // the owner's attack bonus scales both damages
    EntityExtension::ShowBullet(data);
    StepSeconds(0.6f);
    // The struck unit takes both damages: 20 × 1.5 = 30 and 15 × 1.5 = 22.5, cut to 22, leaving
    // 48. Its neighbour takes the splash alone and keeps 78.
    EXPECT_EQ(hit->GetData()->HP(), 100 - 30 - 22);  // direct 20 × 1.5, splash 15 × 1.5 truncated
    EXPECT_EQ(beside->GetData()->HP(), 100 - 22);
    EXPECT_EQ(ally->GetData()->HP(), 100);
    EXPECT_EQ(outside->GetData()->HP(), 100);
    EXPECT_EQ(Count(70007), 1);
    EXPECT_EQ(Count(70009), 0);
}

// Compares three bullets that do not fly: a shell ends at an obstacle, a mine ignores obstacles
// and waits for a hostile unit, and a delayed bomb waits for its fuse alone.
TEST_F(Combat, StandingBulletsWaitForContactOrTheirFuse) {
    Unit* shooter = ShowUnit(C::Enemy, {0, 0, -50});
    Unit* car = ShowUnit(C::Player, {20, 0, 0});
    ASSERT_TRUE(shooter && car);
    Wall({0, 0, 0.3f}, {4, 4, 0.2f});  // touching both standing bullets
    eng::Ref<pkg::Destructible> nearMine = Prop({-1.5f, 0, 1.5f});
    eng::Ref<pkg::Destructible> nearBomb = Prop({21.5f, 0, 2});

    Bullet* shell = ShowBullet(50006, *shooter, {0, 0, 0.15f});
    Bullet* mine = ShowBullet(50011, *shooter, {0, 0, 0.45f});
    ASSERT_TRUE(shell && mine);
    StepSeconds(0.5f);
    EXPECT_FALSE(Shown(shell));  // an obstacle breaks a shell
    EXPECT_TRUE(Shown(mine));    // but not a mine
    EXPECT_EQ(mine->GetTransform().GetPosition(), (eng::Vector3{0, 0, 0.45f}));

    car->GetTransform().SetPosition({0, 0, 1});  // drives onto the mine
    StepSeconds(0.2f);
    EXPECT_FALSE(Shown(mine));
    // The mine deals both its amounts to the car, 35 and 25, which leaves the 40 that the bomb
    // part below starts from.
    EXPECT_EQ(car->GetData()->HP(), 100 - 35 - 25);

    car->GetTransform().SetPosition({20, 0, 0});
    Step(2);
    // The car stands 2 m from the bomb and the prop 1.5 m, both within the radius of 3.
    Bullet* bomb = ShowBullet(50009, *shooter, {20, 0, 2});  // fuse 1.2 s, radius 3
    ASSERT_NE(bomb, nullptr);
    // With its collider off the bomb cannot be set off by contact, so only the fuse can end it.
    EXPECT_FALSE(bomb->CachedCollider()->IsEnabled());
    // Stops short of the 1.2 s fuse; the next 0.3 s carries the time past it, to 1.3 s.
    StepSeconds(1.0f);
    EXPECT_TRUE(Shown(bomb));
    EXPECT_EQ(car->GetData()->HP(), 40);
    StepSeconds(0.3f);
    EXPECT_FALSE(Shown(bomb));
    EXPECT_EQ(car->GetData()->HP(), 0);  // 40 splash
    // Only the fuse's splash breaks props; the shell's and the mine's leave theirs.
    EXPECT_TRUE(Broken(nearBomb));
    EXPECT_FALSE(Broken(nearMine));
}

// The three targets separate the beam's limits: one on the axis within reach, one on the axis
// beyond it and one within its length but 3 m to the side.
TEST_F(Combat, ABeamStrikesOnceAlongItsAxisAfterItsDelay) {
    Unit* shooter = ShowUnit(C::Player, {0, 0, -50});
    Unit* inLine = ShowUnit(C::Enemy, {0, 0, 10});
    Unit* tooFar = ShowUnit(C::Enemy, {0, 0, 17});
    Unit* aside = ShowUnit(C::Enemy, {3, 0, 5});
    ASSERT_TRUE(shooter && inLine && tooFar && aside);
    inLine->GetData()->SetCurShield(50);
    Bullet* beam = ShowBullet(50007, *shooter, {0, 0, 0});
    ASSERT_NE(beam, nullptr);
    // Nothing has struck at 0.4 s and the damage is in by 0.6 s, which places the delay between
    // the two.
    StepSeconds(0.4f);
    EXPECT_EQ(inLine->GetData()->HP(), 100);
    StepSeconds(0.2f);
    EXPECT_EQ(inLine->GetData()->HP(), 70);  // piercing: the shield is passed by
    EXPECT_EQ(inLine->GetData()->CurShield(), 50);
    EXPECT_EQ(tooFar->GetData()->HP(), 100);
    EXPECT_EQ(aside->GetData()->HP(), 100);
    EXPECT_EQ(Count(70010), 1);
    EXPECT_TRUE(Shown(beam));
    // The beam stays visible for a while after striking. The unchanged 70 at the end shows that
    // the lingering beam does not strike again.
    StepSeconds(1.6f);
    EXPECT_FALSE(Shown(beam));
    EXPECT_EQ(inLine->GetData()->HP(), 70);
}

TEST_F(Combat, AHomingMissileTurnsToItsTargetAndFliesStraightWhenItIsGone) {
    Unit* shooter = ShowUnit(C::Player, {0, 0, -50});
    Unit* target = ShowUnit(C::Enemy, {3, 0, 6});
    ASSERT_TRUE(shooter && target);
    // The target is about 6.7 m away and off the launch direction, so a missile that did not turn
    // would miss it. Its limit of 14 leaves room for the curve.
    Bullet* missile = ShowBullet(50012, *shooter, {0, 0, 0}, 14, &target->GetTransform());
    ASSERT_NE(missile, nullptr);
    StepSeconds(1.f);
    EXPECT_FALSE(Shown(missile));
    EXPECT_EQ(target->GetData()->HP(), 100 - 18 - 10);

    Unit* gone = ShowUnit(C::Enemy, {0, 0, 8});
    ASSERT_NE(gone, nullptr);
    missile = ShowBullet(50012, *shooter, {0, 0, 0}, 5, &gone->GetTransform());
    // Hidden right after the launch, while the missile still refers to its transform; the missile
    // must go on without it.
    EntityExtension::HideEntity(*gone);
    StepSeconds(0.2f);
    EXPECT_TRUE(Shown(missile));
    // The limit of 5 m is reached after about 0.36 s, between the checks at 0.2 s and 0.5 s.
    StepSeconds(0.3f);  // 5 m at 14 m/s
    EXPECT_FALSE(Shown(missile));
    // The one effect comes from the second missile reaching its limit; the first one hit its
    // target and left none.
    EXPECT_EQ(Count(70009), 1);
}

TEST_F(Combat, BulletsMeetingDoNotEndEachOther) {
    // Both owners stand 50 m to the side, so only the two hostile bullets can meet.
    Unit* player = ShowUnit(C::Player, {50, 0, 0});
    Unit* enemy = ShowUnit(C::Enemy, {-50, 0, 0});
    ASSERT_TRUE(player && enemy);
    Bullet* mine = ShowBullet(50011, *enemy, {0, 0, 0});
    Bullet* round = ShowBullet(50001, *player, {0, 0, -3});
    ASSERT_TRUE(mine && round);
    StepSeconds(0.3f);
    EXPECT_TRUE(Shown(mine));
    EXPECT_TRUE(Shown(round));
    // At 30 m/s the round covers about 9 m in 0.3 s, from z -3 to about 6, which takes it through
    // the mine at the origin.
    EXPECT_GT(round->GetTransform().GetPosition().z, 3.f);
}

TEST_F(Combat, WrongShowDataLeavesTheBulletInert) {
    // Unit data given to a bullet: the entity is still created, but it has no bullet data to act
    // on.
    auto data = std::make_shared<UnitData>(EntityExtension::GenerateSerialId(), 50001, C::Player, 1, 1);
    EntityExtension::ShowBullet(data);
    Step(2);
    auto* bullet = dynamic_cast<Bullet*>(EntityExtension::GetGameEntity(data->Id()));
    ASSERT_NE(bullet, nullptr);
    EXPECT_EQ(bullet->GetBulletData(), nullptr);
    // Long enough for a working bullet to have moved well away. This one must neither move nor
    // end.
    Step(30);
    EXPECT_TRUE(bullet->Available());
    EXPECT_EQ(bullet->GetTransform().GetPosition(), (eng::Vector3{0, 0, 0}));
}

}  // namespace
}  // namespace KorvaneTest
