// The shared damage step through shield to HP, death (dead action, hide, the units' own death
// hook), healing, contact damage routed by camp, and the HP bar's hook.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "game/entity/AIUtility.h"
#include "game/entity/HPBarPoint.h"
#include "game/entity/TargetableObjectHooks.h"
#include "tests/game/entity/EntityFixture.h"

namespace KorvaneTest {
namespace {

using C = CampType;
using D = DamageType;

// Replaces the HP bar hook with a recorder, so tests can count the bar requests and read the
// ratios each one carried.
class Damage : public EntityTest {
protected:
    Damage() {
        TargetableObjectHooks::Current().showHPBar = [this](HPBarPoint& point, float from, float to,
                                                            TargetableObject& t) {
            bars.push_back({point.Id, from, to});
            // The anchor must carry the id of the object whose HP changed, not one left from an
            // earlier show.
            EXPECT_EQ(point.Id, t.Id());
        };
    }
    struct Bar {
        int id;
        float from, to;
    };
    // In call order, so an index names the request: the first comes from the show when the anchor
    // keeps its bar visible.
    std::vector<Bar> bars;
};

// Each row shows its own unit, hits it once and compares what is left. For a normal hit of 50 on
// shield 30, the shield takes 30 and HP takes the other 20, leaving 80.
TEST_F(Damage, StepThroughShieldToHPForEachKind) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        int maxHP, hp, shield;
        float damage;
        D type;
        int shieldAfter, hpAfter;
    };
    // Percent kinds are fractions of the maximum HP: 0.25 of 400 is 100, the shield of 30 takes
    // its part and HP drops by 70 to 330. In the last row the damage is capped at the largest int,
    // so 100 minus that cap still fits in an int.
    const Case cases[] = {
        {"normal, shield absorbs first", 100, 100, 30, 50, D::normalDamage, 0, 80},
        {"piercing skips the shield", 100, 100, 30, 50, D::piercingDamage, 30, 50},
        {"shield larger than the hit", 100, 100, 60, 50, D::normalDamage, 10, 100},
        {"percent normal: 0.25 of 400, shield first", 400, 400, 30, 0.25f, D::percentNormalDamage, 0, 330},
        {"percent piercing", 400, 400, 30, 0.25f, D::percentPiercingDamage, 30, 300},
        {"truncated toward zero", 100, 100, 0, 9.9f, D::normalDamage, 0, 91},
        {"negative damage heals nothing", 100, 50, 0, -40, D::normalDamage, 0, 50},
        {"not-a-number is no damage", 100, 50, 10, nan, D::percentNormalDamage, 10, 50},
        {"a negative shield absorbs nothing and adds nothing", 100, 100, -10, 5, D::normalDamage, -10, 95},
        {"a huge hit saturates", 100, 100, 0, 1e30f, D::piercingDamage, 0,
         -(std::numeric_limits<int>::max() - 100)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Unit* unit = ShowUnit(C::Enemy, c.maxHP, c.hp);
        ASSERT_NE(unit, nullptr);
        // The shield is set after the show because the record's constructor takes only HP.
        unit->GetData()->SetCurShield(c.shield);
        unit->ApplyDamage(nullptr, c.damage, c.type, 0, 0);
        EXPECT_EQ(unit->GetData()->CurShield(), c.shieldAfter);
        EXPECT_EQ(unit->GetData()->HP(), c.hpAfter);
        // Unit never resets its death count, and a pooled instance returns with the old one. The
        // lethal row therefore stands last; a row placed after it could start from 1.
        EXPECT_EQ(unit->deaths, c.hpAfter <= 0 ? 1 : 0);
    }
}

TEST_F(Damage, DeathRunsTheUnitsHookThenTheDeadActionOnceThenHides) {
    Unit* attacker = ShowUnit(C::Player, 100, 100);
    Unit* unit = ShowUnit(C::Enemy, 100, 40);
    ASSERT_TRUE(attacker && unit);
    const int id = unit->Id();
    int deadActions = 0;
    unit->OnDeadAction += [&] { ++deadActions; };
    // Drops the events of the two shows, so the comparison below sees only what the death causes.
    g_events.clear();

    unit->ApplyDamage(attacker, 30, D::normalDamage, 0, 0);
    EXPECT_EQ(deadActions, 0);
    // 40 - 30 leaves 10 and this hit takes the rest. Reaching exactly 0 already counts as death.
    unit->ApplyDamage(attacker, 10, D::normalDamage, 0, 0);  // leaves exactly 0
    EXPECT_EQ(unit->GetData()->HP(), 0);
    EXPECT_EQ(deadActions, 1);
    EXPECT_FALSE(entities->HasEntity(id));
    // The death hook must run while the unit is still shown, and the hide follows within the same
    // ApplyDamage call, before any frame passes.
    EXPECT_EQ(g_events, (std::vector<std::string>{"dead " + std::to_string(id) + " by " +
                                                      std::to_string(attacker->Id()) + " while shown",
                                                  "hide " + std::to_string(id)}));

    // A further hit (another bullet of the same volley) finds the object hidden: no second
    // death, no second dead action, no hide of an id the manager no longer has.
    unit->ApplyDamage(attacker, 10, D::normalDamage, 0, 0);
    EXPECT_EQ(unit->deaths, 1);
    EXPECT_EQ(deadActions, 1);
    EXPECT_EQ(unit->GetData()->HP(), 0);
    // The completion event of the hide reaches its subscribers only with this frame, after the
    // unit's own hide hook.
    Step();
    EXPECT_EQ(g_events.back(), "hidden " + std::to_string(id));
}

TEST_F(Damage, AUnitStillShownWhileDyingIsHitAgainButItsDeadActionRunsOnce) {
    // Units that settle before they hide (wrecks) get their death hook on every further hit;
    // the dead action of the base death still runs only once.
    Unit* unit = ShowUnit(C::Enemy, 100, 10);
    ASSERT_NE(unit, nullptr);
    int deadActions = 0;
    unit->OnDeadAction += [&] { ++deadActions; };
    // Handlers run in the order they were added, so the count is already 1 when this one strikes.
    // HP goes from 10 to -40 and then to -45. The nested hit enters the death hook a second time,
    // but must not start the actions again, or the two would call each other without end.
    unit->OnDeadAction += [&] { unit->ApplyDamage(nullptr, 5, D::normalDamage, 0, 0); };  // re-entrant hit
    unit->ApplyDamage(nullptr, 50, D::normalDamage, 0, 0);
    EXPECT_EQ(deadActions, 1);
    EXPECT_EQ(unit->deaths, 2);
    EXPECT_FALSE(entities->HasEntity(unit->Id()));
}

TEST_F(Damage, APooledInstanceShownAgainStartsWithoutTheOldDeadAction) {
    Unit* first = ShowUnit(C::Enemy, 100, 10);
    ASSERT_NE(first, nullptr);
    int oldActions = 0;
    first->OnDeadAction += [&] { ++oldActions; };
    first->ApplyDamage(nullptr, 10, D::normalDamage, 0, 0);
    ASSERT_EQ(oldActions, 1);
    // This frame lets the hide finish and the instance return to its pool; the next show relies on
    // that to receive the same object.
    Step();

    Unit* second = ShowUnit(C::Enemy, 100, 10);
    ASSERT_EQ(second, first);  // the same pooled instance
    second->ApplyDamage(nullptr, 10, D::normalDamage, 0, 0);
    EXPECT_EQ(oldActions, 1);
    // The count survives reuse, so 2 proves that the second death really ran on this instance
    // while the old action stayed silent.
    EXPECT_EQ(second->deaths, 2);
}

// The anchored template keeps its bar visible, so the show itself produces the first request.
// After that a request comes only when HP really changes, up or down.
TEST_F(Damage, HPBarFollowsFallsAndRisesAndTheAnchorFollowsTheShow) {
    Unit* car = ShowUnit(C::Player, 300, 250, kAnchoredType);
    ASSERT_NE(car, nullptr);
    HPBarPoint* point = car->hpbarPoint();
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->Id, car->Id());
    EXPECT_TRUE(point->Available);
    ASSERT_EQ(bars.size(), 1u);  // keepShow: shown at once at the current ratio
    EXPECT_FLOAT_EQ(bars[0].from, 250.f / 300.f);
    EXPECT_FLOAT_EQ(bars[0].to, 250.f / 300.f);

    car->GetData()->SetCurShield(40);
    car->ApplyDamage(nullptr, 40, D::normalDamage, 0, 0);  // all absorbed: no change, no bar
    EXPECT_EQ(bars.size(), 1u);
    // 250 - 100 = 150. The bar gets the ratio before the hit as well as the one after it.
    car->ApplyDamage(nullptr, 100, D::piercingDamage, 0, 0);
    ASSERT_EQ(bars.size(), 2u);
    EXPECT_FLOAT_EQ(bars[1].from, 250.f / 300.f);
    EXPECT_FLOAT_EQ(bars[1].to, 150.f / 300.f);

    car->RecoverHp(0.5f, true);  // 150 of 300 HP: +150, capped
    EXPECT_EQ(car->GetData()->HP(), 300);
    ASSERT_EQ(bars.size(), 3u);
    EXPECT_FLOAT_EQ(bars[2].to, 1.f);
    car->RecoverHp(10, false);  // already full: no rise, no bar
    EXPECT_EQ(bars.size(), 3u);

    EntityExtension::HideEntity(*car);
    EXPECT_FALSE(point->Available);  // the bar of a hidden unit goes away
}

TEST_F(Damage, RecoverHpByAmountAndByFraction) {
    Unit* car = ShowUnit(C::Player, 300, 250);
    ASSERT_NE(car, nullptr);
    // Half of the maximum is 150, and 250 + 150 would be 400, so the cap of 300 decides.
    car->RecoverHp(0.5f, true);
    EXPECT_EQ(car->GetData()->HP(), 300);
    car->GetData()->SetHP(100);
    // Amounts are truncated before they are added: 20.9 heals 20.
    car->RecoverHp(20.9f, false);
    EXPECT_EQ(car->GetData()->HP(), 120);
    car->RecoverHp(-50, false);  // no negative healing
    EXPECT_EQ(car->GetData()->HP(), 120);
}

// The contact callback is called by hand here, so the routing by camp is tested without a physics
// world.
TEST_F(Damage, ContactDamageReachesHostileTargetableObjectsOnly) {
    Unit* mine = ShowUnit(C::Enemy, 10, 10);
    Unit* player = ShowUnit(C::Player, 100, 100);
    Unit* ally = ShowUnit(C::Enemy, 100, 100);
    Unit* hostage = ShowUnit(C::Neutral, 100, 100);
    ASSERT_TRUE(mine && player && ally && hostage);
    mine->attack = 25.f;
    eng::GameObject* wall = eng::GameObject::Create("Wall");
    eng::Collider* wallCollider = wall->AddComponent<eng::SphereCollider>();

    for (Unit* other : {player, ally, hostage}) mine->OnTriggerEnter(*other->CachedCollider());
    mine->OnTriggerEnter(*wallCollider);  // no entity there: nothing
    EXPECT_EQ(player->GetData()->HP(), 75);
    EXPECT_EQ(ally->GetData()->HP(), 100);
    EXPECT_EQ(hostage->GetData()->HP(), 100);

    // The routed damage keeps its kind and names the attacker.
    player->GetData()->SetCurShield(50);
    // The fraction is of the maximum: 0.5 of 100 is 50, so HP falls from 75 to 25. An untouched
    // shield shows that the piercing kind survived the routing.
    AIUtility::ApplyDamage(mine, *player->CachedCollider(), 0.5f, D::percentPiercingDamage, 0, 0);
    EXPECT_EQ(player->GetData()->HP(), 25);
    EXPECT_EQ(player->GetData()->CurShield(), 50);
    // Cleared so that the first event after the next hit is the death, whose text names the
    // attacker.
    g_events.clear();
    AIUtility::ApplyDamage(mine, *player->CachedCollider(), 30, D::piercingDamage, 0, 0);
    ASSERT_FALSE(g_events.empty());
    EXPECT_EQ(g_events.front(),
              "dead " + std::to_string(player->Id()) + " by " + std::to_string(mine->Id()) + " while shown");
    // Without an attacker there is no camp to compare, so even a piercing hit is dropped;
    // otherwise HP would read 70.
    AIUtility::ApplyDamage(nullptr, *ally->CachedCollider(), 30, D::piercingDamage, 0,
                           0);  // no attacker: nothing
    EXPECT_EQ(ally->GetData()->HP(), 100);
}

TEST_F(Damage, InPhysicsATriggerContactHurtsAndAHitForcePushesTheBody) {
    // Contacts in this test come from the simulation, so the system has to be in the world before
    // the frames below run.
    world->AddSystem<eng::PhysicsWorld>();
    Unit* mine = ShowUnit(C::Enemy, 10, 10, kUnitType, {0, 0, 0});
    Unit* car = ShowUnit(C::Player, 100, 100, kUnitType, {0.5f, 0, 0});
    ASSERT_TRUE(mine && car);
    mine->attack = 30.f;
    mine->CachedCollider()->SetTrigger(true);
    eng::RigidBody* body = car->GetGameObject().AddComponent<eng::RigidBody>();
    // Without gravity the car does not fall away from the mine.
    body->SetUseGravity(false);
    // Three frames of overlap must cost 30 HP once. Damage on every frame would leave 10 instead
    // of 70.
    Step(3);
    EXPECT_EQ(car->GetData()->HP(), 70);  // entered once; the mine itself is not hurt by the car
    EXPECT_EQ(mine->GetData()->HP(), 10);

    car->ApplyHitForce({50, 0, 0});
    Step(3);
    EXPECT_GT(body->GetVelocity().x, 0.f);
    // The mine was given no rigid body, so the force has nothing to act on and its position must
    // stay exactly the same.
    mine->ApplyHitForce({50, 0, 0});  // no body: nothing
    EXPECT_EQ(mine->GetTransform().GetPosition(), (eng::Vector3{0, 0, 0}));
}

}  // namespace
}  // namespace KorvaneTest
