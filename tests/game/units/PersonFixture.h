/*
 * Builds a small game in memory for each test: JSON templates and tab-separated rows go in first,
 * then the physics, navigation and animation systems, the framework, the world slots and the
 * person hooks. The Show helpers then follow one path: make data with a fresh serial id, show the
 * entity, step once, and look its logic up by that id. Tests drive time with Step or StepSeconds
 * and read the results from the persons, from the recorded effects and from the entity group
 * counts. The slots, services and hooks are reached through global accessors, so the constructor
 * fills them before anything is shown.
 */
#pragma once
// A yard for persons: a navigation mesh (walkable area 0, with an area-3 doorway strip north
// of the origin), soldier and hostage templates with the parts the code looks for (capsule,
// agent, controller, adaptor, animator whose attack strikes "FightHit" halfway, fire and hint
// points, a view cone), the "Person", "Bullet" and reward rows they use, a reward item
// component, and a hostile "player" unit to be shot by. Effects are recorded by type id; the
// shout goes to every shown soldier through the persons' game hooks, as the normal game does.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/animation/AnimationWorld.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/RenderComponents.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/navigation/NavMeshWorld.h"
#include "engine/navigation/NavigationComponents.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "game/data/DRBullet.h"
#include "game/data/DRPerson.h"
#include "game/data/DRThreeToOne.h"
#include "game/level/Polyline.h"
#include "game/modes/NormalGameHooks.h"
#include "game/modes/PersonHooks.h"
#include "game/progress/ItemComponent.h"
#include "game/progress/PlayerMoneyComponent.h"
#include "tests/game/units/EffectRecorder.h"
#include "game/units/Bullet.h"
#include "game/units/BulletData.h"
#include "game/units/Chariot.h"
#include "game/units/ChariotData.h"
#include "game/units/EnemyPerson.h"
#include "game/units/NPCAdaptor.h"
#include "game/units/NeutralPerson.h"
#include "game/units/PersonAI.h"
#include "game/units/PersonComponents.h"
#include "game/units/RewardObject.h"
#include "game/units/UnitServices.h"
#include "tests/game/entity/EntityFixture.h"
#include "tests/support/EntityStage.h"

namespace KorvaneTest {

// Returned logic pointers are good only while the entity is shown. A test that waits for someone
// to leave keeps the id and asks Logic again, which then gives null.
class PersonYard : public testsupport::EntityStage {
public:
    // Public, unlike the ids below, because parameterised test lists name these two outside the
    // class. Both need a row in the entity table and in the bullet table.
    static constexpr int kRound = 50004;       // no push
    static constexpr int kHeavyRound = 50013;  // pushes with its hit force

protected:
    // These ids tie the tables together: the persons have an entity row and a person row each, and
    // the fire effect is the one named in the soldier's person row.
    static constexpr int kSoldier = 60000;
    static constexpr int kHostage = 60003;
    static constexpr int kFireEffect = 70013;
    // StepSeconds counts on one Step lasting this long.
    static constexpr float kFrame = 1 / 60.f;

    PersonYard() {
        // A global list, so events of an earlier test would otherwise still be in it.
        g_events.clear();
        fw::DataTableComponent::RegisterRowType<DREntity>("Korvane.DREntity");
        fw::DataTableComponent::RegisterRowType<DRBullet>("Korvane.DRBullet");
        fw::DataTableComponent::RegisterRowType<DRPerson>("Korvane.DRPerson");
        fw::DataTableComponent::RegisterRowType<DRThreeToOne>("Korvane.DRThreeToOne");
        // Lets the "$asset" reference in the templates' Animator resolve to the controller text
        // added below.
        cache.RegisterLoader<eng::AnimatorController>([](const std::string& name, std::string_view text,
                                                         eng::AssetCache&,
                                                         eng::LoadReport& r) -> std::unique_ptr<eng::Asset> {
            return eng::AnimatorController::Parse(text, name, r);
        });
        // The states have lengths but no clips, as only timing matters here. Event and exit times
        // are fractions of the length: Attack strikes at 0.5 * 0.5 = 0.25 s and goes back to
        // "Empty" at 0.5 s, Cheer at 1.5 s. The death states have no way out, so a dead person
        // stays in them.
        source.Add("Person.controller.json", R"({"parameters": [
            {"name": "Forward", "type": "float"}, {"name": "Turn", "type": "float"}, {"name": "Crouch", "type": "bool"},
            {"name": "OnGround", "type": "bool"}, {"name": "Jump", "type": "float"}, {"name": "JumpLeg", "type": "float"}],
          "layers": [{"name": "Locomotion", "states": [{"name": "Idle", "length": 1, "loop": true}]},
                     {"name": "Actions", "defaultState": "Empty", "states": [{"name": "Empty", "length": 0, "loop": true},
                        {"name": "Attack", "length": 0.5, "events": [{"time": 0.5, "method": "FightHit"}]},
                        {"name": "Cheer", "length": 1.5}, {"name": "Death1", "length": 0.8}, {"name": "Death2", "length": 1.2}],
                      "transitions": [{"from": "Attack", "to": "Empty", "hasExitTime": true, "exitTime": 1},
                                      {"from": "Cheer", "to": "Empty", "hasExitTime": true, "exitTime": 1}]}]})");
        // The component list shared by both templates. It has no comma at its end, so the soldier
        // adds one before its adaptor and the hostage simply closes the array. The areaMask of 1
        // has only the bit of area 0, which keeps the doorway shut until area 3 is added to the
        // mask.
        const std::string body = R"(
            {"type": "CapsuleCollider", "center": [0, 0.9, 0], "radius": 0.35, "height": 1.8},
            {"type": "RigidBody", "mass": 70, "useGravity": false, "freezeRotation": true},
            {"type": "Animator", "controller": {"$asset": "Person.controller.json"}},
            {"type": "NavAgent", "speed": 1.5, "acceleration": 20, "radius": 0.35, "height": 1.8, "stoppingDistance": 0.1,
             "rotateTransform": false, "areaMask": 1},
            {"type": "NPCController"})";
        // References go by id: 1 is the root, so the adaptor drives the controller beside it, and
        // 4 is the "View" child, whose mesh filter the view cone uses.
        AddTemplate("Soldier",
                    R"({"id": 1, "name": "Soldier", "tag": "Enemy", "layer": "Targetable Object",
            "components": [)" +
                        body +
                        R"(, {"type": "NPCAdaptor", "controller": {"$ref": 1, "type": "NPCController"}}],
            "children": [{"name": "Fire Point", "position": [0, 1.3, 0.6]}, {"name": "Hint Point", "position": [0, 2.2, 0]},
                         {"id": 4, "name": "View", "components": [{"type": "MeshFilter"}, {"type": "FieldOfView",
                          "targetMask": ["Targetable Object"], "obstacleMask": ["Obstacles"], "viewMeshFilter": {"$ref": 4}}]}]})");
        // No tag, adaptor, hint point or view: a hostage neither looks nor fights.
        AddTemplate("Hostage",
                    R"({"id": 1, "name": "Hostage", "layer": "Targetable Object", "components": [)" + body +
                        R"(], "children": [{"name": "Fire Point", "position": [0, 1.3, 0.6]}]})");
        // Serves both the shooting unit and the car, which differ only in type id and logic class.
        AddTemplate(
            "Unit",
            R"({"name": "Unit", "layer": "Targetable Object", "components": [{"type": "SphereCollider", "radius": 0.5}],
            "children": [{"name": "Weapon Point", "position": [0, 1, 0]}]})");
        AddTemplate(
            "Bullet",
            R"({"name": "Bullet", "components": [{"type": "SphereCollider", "radius": 0.1, "isTrigger": true},
            {"type": "RigidBody", "isKinematic": true, "useGravity": false}]})");
        AddTemplate("Coin", R"({"name": "Coin", "components": [{"type": "SphereCollider", "isTrigger": true, "radius": 0.5}]})");
        source.Add(kEffectTemplatePath, kEffectTemplate);

        // No gravity, because the floor below has no collider and a loose body would fall through
        // it.
        world->AddSystem<eng::PhysicsWorld>(eng::Vector3{0.f, 0.f, 0.f});
        world->AddSystem<eng::NavMeshWorld>();
        world->AddSystem<eng::AnimationWorld>();
        auto* floor = eng::GameObject::Create("Floor");
        // Half the thickness down, so the walkable top lies at y = 0 and reaches 20 m each way.
        floor->GetTransform().SetPosition({0.f, -0.1f, 0.f});
        floor->AddComponent<eng::NavMeshSource>()->size = {40.f, 0.2f, 40.f};
        // The doorway: area 3, a hair higher so it wins where it lies on the floor.
        auto* door = eng::GameObject::Create("Doorway");
        // The top is at -0.09 + 0.1 = 0.01, just above the floor. The strip covers x from -2 to 2
        // and z from 3 to 5, so an activate point at z = 6.5 lies beyond it.
        door->GetTransform().SetPosition({0.f, -0.09f, 4.f});
        auto* doorway = door->AddComponent<eng::NavMeshSource>();
        doorway->size = {4.f, 0.2f, 2.f};
        doorway->area = 3;

        auto* go = MakeFramework({.groupCapacity = 32, .poolsAndSettings = true});
        std::string error;
        // Each row starts with a tab, leaving the first column empty; then come the id, a note and
        // the template name.
        EXPECT_TRUE(tables->CreateDataTable<DREntity>()->ParseData(
            "\t60000\tsoldier\tSoldier\n\t60003\thostage\tHostage\n\t10101\tunit\tUnit\n\t10001\tcar\tUnit\n"
            "\t50004\tround\tBullet\n\t50013\theavy round\tBullet\n\t89999\treward\tCoin\n" + EffectRows(),
            {}, error))
            << error;
        // Id, LT, Speed, Hit, Force, SplR, SplD, HitSnd, SplFx, SplSnd, BrkFx, BrkSnd, DT.
        EXPECT_TRUE(tables->CreateDataTable<DRBullet>()->ParseData(
            "\t50004\tround\t1\t0\t10\t0\t0\t0\t0\t0\t0\t0\t0\t0\n"
            "\t50013\theavy\t1\t0\t40\t400\t0\t0\t0\t0\t0\t0\t0\t0\n",
            {}, error))
            << error;
        // HP, Atk, Walk, Run, VR, AR, VA, Bullet, fire fx/snd, dead fx/snd, 4 hit columns, WI, AI, WD, Ch,
        // CD, CT, OT, Type.
        EXPECT_TRUE(tables->CreateDataTable<DRPerson>()->ParseData(
            "\t60000\tsoldier\t30\t5\t1.5\t3.5\t16\t10\t360\t50004\t70013\t0\t70006\t0\t0\t0\t0\t0\t5\t1."
            "2\t6\t1\t16\t6\t3\t1\n"
            "\t60003\thostage\t50\t0\t1."
            "5\t4\t0\t0\t0\t50004\t0\t0\t0\t0\t0\t0\t0\t0\t5\t1\t0\t0\t0\t0\t0\t2\n",
            {}, error))
            << error;
        // The id is the one the entity table maps to the "Coin" template.
        EXPECT_TRUE(tables->CreateDataTable<DRThreeToOne>()->ParseData(
            "\t89999\tRescue Bonus\trescue\t1\t50\t1\t3\t0\n", {}, error))
            << error;
        GameEntry::Slots& slots = GameEntry::WorldSlots();
        slots.PlayerMoneyComponent = go->AddComponent<PlayerMoneyComponent>();
        slots.ItemComponent = go->AddComponent<ItemComponent>();
        slots.ItemComponent->Init();

        UnitServices& services = UnitServices::Current();
        RecordEffects(effects);
        // The normal game's rule: every other living soldier within the shouter's notice radius.
        InstallPersonHooks();
        // Bullets and other logic that is not a TargetableObject fail the cast and are skipped, as
        // are the shouter itself and the dead. The hooks are fetched at each shout, not captured
        // here.
        services.notifyToOthers = [](TargetableObject& person, Entity* attacker) {
            const NormalGameHooks& hooks = NormalGameHooks::Current();
            for (fw::Entity* e : GameEntry::Entity()->GetAllLoadedEntities()) {
                auto* other = dynamic_cast<TargetableObject*>(e->Logic());
                if (!other || other == &person || !hooks.isEnemyPerson(*other) || other->IsDead()) continue;
                const float d = eng::Vector3::Distance(person.GetTransform().GetPosition(),
                                                       other->GetTransform().GetPosition());
                // The shouter's radius counts, not the listener's, and the limit itself is
                // outside: with 10 m, a soldier 5 m away is told and one 11 m away is not. Whether
                // the listener wants to hear is not asked here, so one with canListen off is still
                // passed to the hook.
                if (d < hooks.noticeRadius(person)) hooks.listenToOthers(*other, person, attacker);
            }
        };
        Step();
    }
    // The world goes first, while the effects list is still alive. Members of this class are
    // destroyed before those of the base, so leaving it to the base would tear the entities down
    // after the list they record into.
    ~PersonYard() override { world.reset(); }

    // Rounds to the nearest frame: 0.1 s gives 6 steps even if the division comes out a shade
    // under 6, which a plain cast would cut to 5.
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds / kFrame + 0.5f)); }
    template <class T>
    T* Logic(int id) {
        return dynamic_cast<T*>(EntityExtension::GetGameEntity(id));
    }

    /// An active soldier (no activate point: it starts at once) at `at`, facing +z.
    EnemyPerson* ShowSoldier(eng::Vector3 at) {
        auto data = std::make_shared<EnemyPersonData>(EntityExtension::GenerateSerialId(), kSoldier);
        data->SetName("Enemy Person");
        data->SetPosition(at);
        EntityExtension::ShowEnemyPerson(data);
        Step();
        auto* soldier = Logic<EnemyPerson>(data->Id());
        // A failed show returns null, for the test's own assertion to report.
        if (soldier) soldier->ActivateAI();
        return soldier;
    }
    // Without an activate point the hostage is active at once, with one it walks there first. A
    // null route means it leaves right after paying.
    NeutralPerson* ShowHostage(eng::Vector3 at, std::optional<eng::Vector3> activatePoint, Polyline* route) {
        auto data =
            std::make_shared<PersonData>(EntityExtension::GenerateSerialId(), kHostage, CampType::Neutral);
        data->SetPosition(at);
        data->ActivatePoint = activatePoint;
        data->Path = route;
        EntityExtension::ShowNeutralPerson(data);
        Step();
        return Logic<NeutralPerson>(data->Id());
    }
    /// A unit of `camp` at `at` (the one the soldiers are shot by).
    Unit* ShowUnit(CampType camp, eng::Vector3 at) {
        auto data = std::make_shared<UnitData>(EntityExtension::GenerateSerialId(), 10101, camp, 100, 100);
        data->SetPosition(at);
        EntityExtension::ShowChariot<Unit>(data);
        Step();
        return Logic<Unit>(data->Id());
    }
    /// A car of `camp` (contact attack 0, as every car's) at `at`.
    Chariot* ShowCar(CampType camp, eng::Vector3 at) {
        auto data = std::make_shared<ChariotData>(EntityExtension::GenerateSerialId(), 10001, camp);
        data->SetPosition(at);
        EntityExtension::ShowChariot<Chariot>(data);
        Step();
        return Logic<Chariot>(data->Id());
    }
    /// A bullet of `owner`'s, parked far off flying away: only used as the attacker it names.
    Bullet* ParkedBullet(const TargetableObject& owner, int typeId = kRound) {
        // The owner's id and camp go into the data, which is how a hit leads back to the shooter.
        // The bullet still counts in Shown("Bullet").
        auto data = std::make_shared<BulletData>(EntityExtension::GenerateSerialId(), typeId, owner.Id(),
                                                 owner.Camp());
        data->SetPosition({0.f, 50.f, 0.f});
        EntityExtension::ShowBullet(data);
        Step();
        return Logic<Bullet>(data->Id());
    }
    // Counts since the start of the test, as nothing here removes a recorded effect; Shown below
    // counts what is present now.
    int Count(int effectId) const {
        return static_cast<int>(
            std::count_if(effects.begin(), effects.end(), [effectId](const ShownEffect& e) { return e.typeId == effectId; }));
    }
    int Shown(const char* group) const { return entities->GetEntityGroup(group)->EntityCount(); }
    /// A route of waypoints, one child each.
    static Polyline* Route(std::initializer_list<eng::Vector3> points) {
        auto* go = eng::GameObject::Create("Route");
        auto* line = go->AddComponent<Polyline>();
        for (const eng::Vector3& p : points)
            eng::GameObject::Create("Point", &go->GetTransform())->GetTransform().SetPosition(p);
        return line;
    }

    std::vector<ShownEffect> effects;
};

}  // namespace KorvaneTest
