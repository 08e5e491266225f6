/*
 * Lets tests fire weapons and bullets against simple units, on rows written out here instead of
 * the game's tables, so an expected number can be traced to its row. Weapons and bullets are tied
 * to a unit by the id and camp copied into their records, so the unit is shown first. Each show
 * helper fills the record, requests the show, steps the world and returns the entity cast to its
 * type, or null. Walls and props take another way: they are plain game objects, created directly
 * and present at once without a step.
 */
#pragma once
// A small arena for weapons and bullets: the entity fixture's units (a sphere collider on
// "Targetable Object" with a "Weapon Point"), a weapon template with its fire point and view
// cone, bullet, beam and laser templates, test rows of the three tables, physics, and a main
// camera looking down on the arena so the view cone is on screen. Every effect shown is
// recorded from its show event.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/RenderComponents.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/ai/FieldOfView.h"
#include "game/data/DRBullet.h"
#include "game/data/DRWeapon.h"
#include "game/level/DestructibleObject.h"
#include "game/units/Bullet.h"
#include "game/units/BulletData.h"
#include "game/units/Laser.h"
#include "game/units/UnitServices.h"
#include "game/units/Weapon.h"
#include "game/units/WeaponData.h"
#include "tests/game/entity/EntityFixture.h"
#include "tests/game/units/EffectRecorder.h"
#include "tests/support/EntityStage.h"

namespace KorvaneTest {

// Each test runs on a new instance, so effects starts empty. A test that checks several shots in
// turn must clear it between them.
class Combat : public testsupport::EntityStage {
protected:
    Combat() {
        // The event list is not part of this fixture's own state, so entries left by an earlier
        // test would otherwise be seen by this one.
        g_events.clear();
        // The layer matters: the weapon's cone looks for targets only on "Targetable Object", so a
        // unit on another layer would not be found.
        AddTemplate("Unit", R"({"name": "Unit",
            "layer": "Targetable Object", "components": [{"type": "SphereCollider", "radius": 0.5}],
            "children": [{"name": "Weapon Point", "position": [0, 1, 0]}]})");
        // The Fire Point sits 0.5 ahead of the weapon's origin. The cone draws into the mesh
        // filter on its own View object, which is what the reference to id 3 names.
        AddTemplate("Weapon", R"({"id": 1, "name": "Weapon",
            "children": [{"id": 2, "name": "Fire Point", "position": [0, 0, 0.5]},
                         {"id": 3, "name": "View", "components": [{"type": "MeshFilter"},
                            {"type": "FieldOfView", "targetMask": ["Targetable Object"], "obstacleMask": ["Obstacles"],
                             "viewMeshFilter": {"$ref": 3}}]}]})");
        // A trigger on a kinematic body reports what it touches without being pushed or pushing
        // back, so hits do not disturb the units through physics.
        AddTemplate("Bullet", R"({"name": "Bullet",
            "components": [{"type": "SphereCollider", "radius": 0.1, "isTrigger": true},
                           {"type": "RigidBody", "isKinematic": true, "useGravity": false}]})");
        AddTemplate("Beam", R"({"name": "Beam",
            "children": [{"name": "Ray", "components": [{"type": "LaserHelper", "radius": 0.5}]}]})");
        source.Add(kEffectTemplatePath, kEffectTemplate);
        AddTemplate("Laser", R"({"name": "Laser", "children": [{"name": "Glow"}]})");

        // No gravity is passed, unlike in the car fixture. Nothing here falls all the same: units,
        // walls and props have no body, and the bullet's body has gravity off.
        world->AddSystem<eng::PhysicsWorld>();
        MakeFramework({.groupCapacity = 64});
        // Shared by the three parses and streamed into each expectation, so a bad row is reported
        // with the parser's own message.
        std::string error;
        // Weapons 30030 to 30034 get no entity row here. They have weapon rows only, so they serve
        // tests that read a record and cannot be shown with ShowWeapon. Weapon 30035 has both, and
        // its weapon row differs from 30001 only in Am, 7 instead of 3.
        EXPECT_TRUE(tables->CreateDataTable<DREntity>()->ParseData(
            "\t10101\tunit\tUnit\n\t30001\tgun\tWeapon\n\t30002\tcone gun\tWeapon\n\t30003\tlaser\tWeapon\n"
            "\t30035\tseven-round gun\tWeapon\n"
            "\t50001\tround\tBullet\n\t50002\tshell\tBullet\n\t50006\tmortar\tBullet\n\t50007\tbeam\tBeam\n"
            "\t50009\tbomb\tBullet\n\t50011\tmine\tBullet\n\t50012\tmissile\tBullet\n\t90000\tlaser\tLaser"
            "\n" +
                EffectRows(),
            {}, error))
            << error;
        // Id, name, R, A, AR, AI, Am, Ch, B, n, Fan, HD, Fx, Snd, reload sound.
        EXPECT_TRUE(tables->CreateDataTable<DRWeapon>()->ParseData(
            "\t30001\t\tGun\t14\t360\t11\t0.2\t3\t1.5\t50001\t1\t0\t0\t70001\t31001\t31015\n"
            "\t30002\t\tCone\t16\t90\t11\t0.4\t4\t2\t50001\t1\t0\t0\t70001\t31001\t31015\n"
            "\t30003\t\tLaser\t14\t360\t11\t0.5\t1\t1\t50001\t2\t0\t1\t70001\t31001\t31015\n"
            "\t30030\t\tFan30x4\t1\t360\t1\t1\t1\t1\t50001\t4\t30\t0\t0\t0\t0\n"
            "\t30031\t\tFan30x3\t1\t360\t1\t1\t1\t1\t50001\t3\t30\t0\t0\t0\t0\n"
            "\t30032\t\tFan10x4\t1\t360\t1\t1\t1\t1\t50001\t4\t10\t0\t0\t0\t0\n"
            "\t30033\t\tPar2x5\t1\t360\t1\t1\t1\t1\t50001\t5\t0\t2\t0\t0\t0\n"
            "\t30034\t\tNone\t1\t360\t1\t1\t7\t1\t50001\t0\t0\t0\t0\t0\t0\n"
            "\t30035\t\tGun7\t14\t360\t11\t0.2\t7\t1.5\t50001\t1\t0\t0\t70001\t31001\t31015\n",
            {}, error))
            << error;
        // Id, LT, Speed, Hit, Force, SplR, SplD, HitSnd, SplFx, SplSnd, BrkFx, BrkSnd, DT.
        EXPECT_TRUE(tables->CreateDataTable<DRBullet>()->ParseData(
            "\t50001\tround\t1\t30\t12\t0\t0\t0\t0\t70007\t0\t70009\t0\t0\n"
            "\t50002\tshell\t1\t20\t20\t300\t2.5\t15\t0\t70007\t0\t70009\t0\t0\n"
            "\t50006\tmortar\t2\t0\t0\t0\t2.5\t15\t0\t70008\t0\t70009\t0\t0\n"
            "\t50007\tbeam\t3\t0\t30\t0\t0\t0\t0\t70010\t0\t70010\t0\t1\n"
            "\t50009\tbomb\t4\t1.2\t0\t0\t3\t40\t0\t70008\t0\t70008\t0\t0\n"
            "\t50011\tmine\t5\t0\t35\t0\t2.5\t25\t0\t70008\t0\t70009\t0\t0\n"
            "\t50012\tmissile\t6\t14\t18\t200\t2\t10\t0\t70007\t0\t70009\t0\t0\n",
            {}, error))
            << error;

        auto* cameraObject = eng::GameObject::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->GetTransform().SetPosition({0.f, 60.f, 0.f});
        // A pitch of 90 degrees points the camera straight down from its height of 60.
        cameraObject->GetTransform().SetEulerAngles({90.f, 0.f, 0.f});
        camera = cameraObject->AddComponent<eng::Camera>();
        // With an orthographic view the height of 60 does not change the scale. The size is half
        // the visible height, so 40 shows 80 units of the arena from top to bottom.
        camera->orthographic = true;
        camera->orthographicSize = 40.f;

        RecordEffects(effects);
    }
    // The world goes first, while effects is still alive. The recorder refers to that vector, and
    // a show event during a later teardown would write to a destroyed member.
    ~Combat() override { world.reset(); }

    // Counts 60 frames to the second and rounds to the nearest: 0.5 gives 30 frames and 0.03 gives
    // 2, since 1.8 + 0.5 is cut to 2. Below 1/120 of a second it steps no frame at all.
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds * 60.f + 0.5f)); }

    Unit* ShowUnit(CampType camp, eng::Vector3 position, int hp = 100) {
        auto data = std::make_shared<UnitData>(EntityExtension::GenerateSerialId(), 10101, camp, hp, hp);
        // Set before the show request, so the unit appears at its place and is never seen at the
        // origin.
        data->SetPosition(position);
        EntityExtension::ShowChariot<Unit>(data);
        Step();
        return dynamic_cast<Unit*>(EntityExtension::GetGameEntity(data->Id()));
    }

    Weapon* ShowWeapon(int typeId, const Unit& owner, bool useLaser = false) {
        auto data = std::make_shared<WeaponData>(EntityExtension::GenerateSerialId(), typeId, owner.Id(),
                                                 owner.Camp());
        // Called only for true, so otherwise the record keeps whatever its constructor decided. It
        // must be set before the show, which hands the record to the weapon.
        if (useLaser) data->SetUseLaser(true);
        EntityExtension::ShowWeapon(data);
        // The first frame shows the weapon and the second lets it attach to its owner.
        Step(2);
        return dynamic_cast<Weapon*>(EntityExtension::GetGameEntity(data->Id()));
    }

    /// Shows a bullet of `typeId` owned by `owner` at `position`, flying along +z.
    Bullet* ShowBullet(int typeId, const Unit& owner, eng::Vector3 position, float flight = -1.f,
                       eng::Transform* locked = nullptr) {
        auto data = std::make_shared<BulletData>(EntityExtension::GenerateSerialId(), typeId, owner.Id(),
                                                 owner.Camp());
        data->SetPosition(position);
        // The default of -1 is written too, so a test that gives no distance runs with a negative
        // one. The locked target is null unless a test passes one.
        data->FlightDistance = flight;
        data->LockedTarget = locked;
        EntityExtension::ShowBullet(data);
        // The world has already advanced one frame when the bullet is returned, so a test should
        // not count on it being untouched at its start.
        Step();
        return dynamic_cast<Bullet*>(EntityExtension::GetGameEntity(data->Id()));
    }

    static eng::GameObject* Wall(eng::Vector3 position, eng::Vector3 size) {
        auto* wall = eng::GameObject::Create("Wall");
        // The cone's obstacle mask names this layer; on another layer the wall would not block the
        // view.
        wall->SetLayer(eng::Layers::Index("Obstacles"));
        wall->GetTransform().SetPosition(position);
        wall->AddComponent<eng::BoxCollider>()->SetSize(size);
        return wall;
    }

    /// A breakable prop standing still (no body), one unit wide.
    static pkg::Destructible* Prop(eng::Vector3 position) {
        // Unlike a wall, the prop stays on the default layer, which neither of the cone's masks
        // names.
        auto* prop = eng::GameObject::Create("Prop");
        prop->GetTransform().SetPosition(position);
        prop->AddComponent<eng::BoxCollider>()->SetSize({1, 1, 1});
        auto* destructible = prop->AddComponent<pkg::Destructible>();
        // Added last, when the collider and the Destructible it works with are already on the
        // object.
        prop->AddComponent<DestructibleObject>();
        return destructible;
    }

    // Counts by effect type over everything recorded since the list was last cleared, so other
    // effects shown by the same shot do not disturb the result.
    int Count(int effectId) const {
        return static_cast<int>(std::count_if(effects.begin(), effects.end(),
                                              [&](const ShownEffect& e) { return e.typeId == effectId; }));
    }

    // Owned by the world, so it is valid only until the world is reset.
    eng::Camera* camera = nullptr;
    std::vector<ShownEffect> effects;
};

}  // namespace KorvaneTest
