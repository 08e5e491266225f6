// Showing through the entity manager: serial ids, the show operations and what they refuse,
// OnShow placing the entity from its record, hide, attach and detach order, and per-frame
// updates of shown entities only.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "framework/log/LogCapture.h"
#include "tests/game/entity/EntityFixture.h"

namespace KorvaneTest {
namespace {

using C = CampType;
using Log = std::vector<std::string>;

// Each pass builds its own world and must see -1, -2, -3, so the counter may not carry over: the
// first world is destroyed at the end of the loop body, before the second is made. A counter that
// outlived its world would give -4 at the start of the second pass.
TEST(SerialIds, CountDownFromMinusOneInEachRun) {
    eng::RegisterCoreComponents(eng::ComponentRegistry::Instance());
    for (int run = 0; run < 2; ++run) {
        eng::World world;
        EXPECT_EQ(EntityExtension::GenerateSerialId(), -1);
        EXPECT_EQ(EntityExtension::GenerateSerialId(), -2);
        EXPECT_EQ(EntityExtension::GenerateSerialId(), -3);
    }
}

class Showing : public EntityTest {};

// A show is a request first and an entity later. Right after the call the id counts as loading, no
// game entity can be found under it and no event has been logged; the next update finishes the
// work. The literal -1 used below is the first serial id of this test's world.
TEST_F(Showing, ShowCompletesInALaterUpdateAndPlacesTheEntityFromItsRecord) {
    auto data =
        std::make_shared<UnitData>(EntityExtension::GenerateSerialId(), kUnitType, C::Enemy, 120, 120);
    data->SetPosition({3, 0, -4});
    data->SetRotation(eng::Quaternion::Euler({0, 90, 0}));
    EntityExtension::ShowEnemyChariot<Unit>(data);
    EXPECT_TRUE(entities->IsLoadingEntity(data->Id()));
    EXPECT_EQ(EntityExtension::GetGameEntity(data->Id()), nullptr);
    EXPECT_TRUE(g_events.empty());

    Step();
    // The entity's own show hook runs before the success event goes out, so a listener to that
    // event meets an entity that is already placed.
    EXPECT_EQ(g_events, (Log{"show -1", "success -1"}));
    fw::Entity* shown = entities->GetEntity(-1);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GroupName(), "Chariot");
    EXPECT_EQ(shown->AssetName(), "Assets/GameMain/Sources/Entities/Unit.tmpl.json");
    auto* unit = dynamic_cast<Unit*>(EntityExtension::GetGameEntity(-1));
    ASSERT_NE(unit, nullptr);
    // Both accessors must lead back to the very record passed to the show, not to a copy of it.
    EXPECT_EQ(unit->GetEntityData(), data);
    EXPECT_EQ(unit->GetData(), data.get());
    EXPECT_EQ(unit->GetGameObject().GetName(), "[Entity -1]");
    EXPECT_EQ(unit->GetTransform().GetLocalPosition(), (eng::Vector3{3, 0, -4}));
    // The angle is read back from a quaternion, so it is compared with a tolerance, while the
    // position must match exactly.
    EXPECT_NEAR(unit->GetTransform().GetLocalEulerAngles().y, 90.f, 1e-3f);
    EXPECT_EQ(unit->GetTransform().GetLocalScale(), (eng::Vector3{1, 1, 1}));
    EXPECT_TRUE(unit->Visible());
    EXPECT_NE(unit->CachedCollider(), nullptr);
    EXPECT_FALSE(unit->IsDead());

    // Hiding takes effect in two stages: the object is inactive as soon as the call returns, and
    // the log must end with "hide -1" followed by "hidden -1" once another update has run.
    EntityExtension::HideEntity(*unit);
    EXPECT_FALSE(unit->GetGameObject().ActiveSelf());
    Step();
    EXPECT_EQ(g_events, (Log{"show -1", "success -1", "hide -1", "hidden -1"}));
}

// All rows use the same kind of record and the same type id, even those that show a Part, so a
// difference in group can come only from the operation called.
TEST_F(Showing, EachOperationUsesItsGroup) {
    struct Case {
        // Every instantiation listed below has this one signature, which lets the table hold them
        // as plain function pointers.
        void (*show)(std::shared_ptr<EntityData>);
        const char* group;
    };
    const Case cases[] = {
        {&EntityExtension::ShowPlayerChariot<Unit>, "Chariot"},
        {&EntityExtension::ShowEnemyChariot<Unit>, "Chariot"},
        {&EntityExtension::ShowChariot<Unit>, "Chariot"},
        {&EntityExtension::ShowWeapon<Part>, "Weapon"},
        {&EntityExtension::ShowBullet<Unit>, "Bullet"},
        {&EntityExtension::ShowLaser<Part>, "Bullet"},
        {&EntityExtension::ShowEffect<Part>, "Effect"},
        {&EntityExtension::ShowEnemyPerson<Unit>, "Person"},
        {&EntityExtension::ShowNeutralPerson<Unit>, "Person"},
        {&EntityExtension::ShowRewardObject<Part>, "Item"},
        {&EntityExtension::ShowKey<Part>, "Item"},
        {&EntityExtension::ShowLandmineLauncher<Unit>, "Item"},
    };
    std::vector<int> ids;
    // Ids are pushed in table order, so ids[i] belongs to cases[i] in the second loop.
    for (const Case& c : cases) {
        ids.push_back(EntityExtension::GenerateSerialId());
        c.show(std::make_shared<UnitData>(ids.back(), kUnitType, C::Enemy, 10, 10));
    }
    // One update has to complete all twelve pending shows.
    Step();
    for (std::size_t i = 0; i < ids.size(); ++i) {
        fw::Entity* shown = entities->GetEntity(ids[i]);
        ASSERT_NE(shown, nullptr) << i;
        EXPECT_EQ(shown->GroupName(), cases[i].group) << i;
    }
}

// Both refusals happen before the manager takes the request: a null record, and a record whose
// type id 12345 has no row in the data table. The caller learns of it from the warning alone, as
// neither a success nor a failure event follows.
TEST_F(Showing, RefusedShowsLogAWarningAndShowNothing) {
    fw::LogCapture log;
    EntityExtension::ShowChariot<Unit>(nullptr);
    EXPECT_TRUE(log.Contains(fw::LogLevel::Warning, "Data is invalid."));
    EntityExtension::ShowChariot<Unit>(std::make_shared<UnitData>(-7, 12345, C::Enemy, 10, 10));
    EXPECT_TRUE(log.Contains(fw::LogLevel::Warning, "Can not load entity id '12345' from data table."));
    EXPECT_FALSE(entities->IsLoadingEntity(-7));
    // A show that had been accepted would finish in one update, so two leave room for a late event
    // to appear.
    Step(2);
    EXPECT_TRUE(g_events.empty());  // no success and no failure event
    EXPECT_EQ(entities->EntityCount(), 0);
}

// Here the template loads and the entity exists, but its record has the wrong type. The entity
// must then stay harmless: no data, counted as dead, deaf to damage and healing, and still able to
// be hidden.
TEST_F(Showing, AWrongRecordLeavesTheEntityInertAndItsHideStillPutsItAway) {
    fw::LogCapture log;
    // Not an entity record at all, and an entity record that is not a targetable one.
    struct NotARecord : fw::Referenceable {};
    // The manager is called directly because the show operations take an EntityData, which
    // NotARecord is not.
    entities->ShowEntity<Unit>(-1, "Assets/GameMain/Sources/Entities/Unit.tmpl.json", "Chariot", 80,
                               std::make_shared<NotARecord>());
    // This record has a valid type id, so it passes the table lookup and is turned down only when
    // the unit looks for targetable data.
    EntityExtension::ShowChariot<Unit>(std::make_shared<EntityData>(-2, kUnitType));
    Step();
    EXPECT_TRUE(log.Contains(fw::LogLevel::Error, "Entity data is invalid."));
    EXPECT_TRUE(log.Contains(fw::LogLevel::Error, "Targetable object data is invalid."));
    for (int id : {-1, -2}) {
        auto* unit = dynamic_cast<Unit*>(EntityExtension::GetGameEntity(id));
        ASSERT_NE(unit, nullptr);
        EXPECT_EQ(unit->GetData(), nullptr);
        EXPECT_TRUE(unit->IsDead());  // nobody's target
        // With no data behind the unit, neither call may touch hit points, and the 50 damage must
        // not count as a death.
        unit->ApplyDamage(nullptr, 50, DamageType::normalDamage, 0, 0);
        unit->RecoverHp(50, false);
        EXPECT_EQ(unit->deaths, 0);
        EntityExtension::HideEntity(*unit);
        EXPECT_FALSE(unit->GetGameObject().ActiveSelf()) << id;  // not left standing in the pool
    }
    // The two errors are expected, but hiding such an entity must not add a warning.
    EXPECT_EQ(log.Count(fw::LogLevel::Warning), 0u);
}

// The log shows who is told first. The part's hook writes the car's id and the car's hook writes
// the part's id, so the order of the entries is the order of the calls.
TEST_F(Showing, AttachAndDetachRunChildThenParentAndHidingTheOwnerTakesThePartAlong) {
    Unit* car = ShowUnit(C::Player, 100, 100);
    ASSERT_NE(car, nullptr);
    const int partId = EntityExtension::GenerateSerialId();
    EntityExtension::ShowWeapon<Part>(std::make_shared<EntityData>(partId, kPartType));
    Step();
    Entity* part = EntityExtension::GetGameEntity(partId);
    ASSERT_NE(part, nullptr);
    const std::string c = std::to_string(car->Id()), p = std::to_string(partId);
    // Drops the entries of the two shows, so that the comparisons below see attachment events
    // alone.
    g_events.clear();

    EntityExtension::AttachEntity(*part, car->Id(), "Weapon Point");
    EXPECT_EQ(g_events, (Log{"attachTo " + c, "attached " + p + " under Weapon Point"}));
    EXPECT_EQ(part->GetTransform().GetParent(), car->GetTransform().Find("Weapon Point"));

    g_events.clear();
    entities->DetachEntity(partId);
    EXPECT_EQ(g_events, (Log{"detachFrom " + c, "detached " + p}));

    // The part was just detached, so it is attached again to give the car something to take along
    // when it hides.
    EntityExtension::AttachEntity(*part, car->Id(), "Weapon Point");
    g_events.clear();
    EntityExtension::HideEntity(*car);
    // The part is detached and hidden before its owner. No "hidden" entry is expected yet, because
    // no update has run since the call.
    EXPECT_EQ(g_events, (Log{"detachFrom " + c, "detached " + p, "hide " + p, "hide " + c}));
}

TEST_F(Showing, OnlyShownEntitiesUpdate) {
    Unit* a = ShowUnit(C::Enemy, 10, 10);
    Unit* b = ShowUnit(C::Enemy, 10, 10);
    ASSERT_TRUE(a && b);
    // The counters are read first because showing the units may already have run updates; only the
    // differences matter. Unit a gains 3 and then stops, while b gains 3 and 3 more, which makes
    // 6.
    const int aBefore = a->updates, bBefore = b->updates;
    Step(3);
    EXPECT_EQ(a->updates - aBefore, 3);
    EXPECT_EQ(b->updates - bBefore, 3);
    EntityExtension::HideEntity(*a);
    Step(3);
    EXPECT_EQ(a->updates - aBefore, 3);
    EXPECT_EQ(b->updates - bBefore, 6);
}

}  // namespace
}  // namespace KorvaneTest
