/*
 * Builds a small playable stage for car tests and gives them one way to put entities on it. The
 * constructor registers the templates, parses the rows that map type ids to them, then creates the
 * components that units reach through the GameEntry slots. The show helpers share one path: make a
 * record with a new serial id, request the show, step the world, then look the entity up by id and
 * cast it, so a failed show or wrong type comes back as null. Tests step further frames themselves
 * and read the outcome from the entities, the recorded effects and the service counters.
 */
#pragma once
// A bare world for cars: the framework pieces the entity core uses, the real "Chariot" and
// "Weapon" tables, small car templates with each collider shape, one weapon template with its
// view cone for every weapon the cars carry, physics without gravity, the touch stick, the
// camera controller, the haptics and a dormant HP-bar component that only holds the player's
// anchor, and `UnitServices` filled with recorders standing in for the reward choice and the
// game mode. Every effect shown is recorded from its show event.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/MeshFilter.h"
#include "engine/core/MeshRenderer.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "framework/datatable/DataTable.h"
#include "framework/datatable/DataTableComponent.h"
#include "framework/entity/EntityComponent.h"
#include "game/core/GameEntry.h"
#include "game/core/VibrationComponent.h"
#include "game/data/DRChariot.h"
#include "game/data/DREntity.h"
#include "game/data/DRWeapon.h"
#include "game/entity/EntityExtension.h"
#include "game/entity/HPBarPoint.h"
#include "game/presentation/CameraController.h"
#include "game/presentation/HPBarComponent.h"
#include "game/presentation/TouchControlComponent.h"
#include "game/units/EnemyChariot.h"
#include "game/units/PlayerChariot.h"
#include "game/units/UnitServices.h"
#include "game/units/ViewRange.h"
#include "game/units/Weapon.h"
#include "game/units/WeaponData.h"
#include "tests/game/units/EffectRecorder.h"
#include "tests/support/EntityStage.h"

namespace KorvaneTest {

using namespace Korvane;
using eng::Vector3;

// The directory comes from a compile-time definition. A file that cannot be opened gives an empty
// string and no error here, so a wrong path shows up only later.
inline std::string ReadTable(const std::string& name) {
    std::ifstream file(std::string(KORVANE_SOURCE_CONTENT_DIR) + "/Assets/GameMain/Sources/DataTables/" +
                       name);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The googletest runner makes a new instance for each test, so the effects, the counters and the
// speed factor start from their initial values every time.
class ChariotTest : public testsupport::EntityStage {
protected:
    // These ids must match the entity rows parsed in the constructor, which choose the template.
    // The game's own car table supplies the stats under the same ids.
    static constexpr int kBoxCar = 10001;      // box collider, player row 10001
    static constexpr int kCapsuleCar = 10002;  // capsule lying along the car
    static constexpr int kUprightCar = 10003;  // capsule standing up
    static constexpr int kSphereCar = 10010;   // a shape grounding does not know
    static constexpr int kEnemyCar = 10101;    // box collider, enemy row 10101
    static constexpr int kRingType = 39002;

    ChariotTest() {
        // Gravity is off here as well as in the world, so a car keeps the height it was set down
        // at. Frozen rotation keeps contacts from turning it.
        const std::string body =
            R"({"type": "RigidBody", "mass": 1000, "useGravity": false, "freezeRotation": true})";
        const std::string hp =
            R"({"name": "HP Point", "components": [{"type": "HPBarPoint", "keepShow": true}]})";
        AddCar("Box", R"({"type": "BoxCollider", "center": [0, 0.4, 0], "size": [2, 1.2, 3]})", body, hp);
        // Direction 2 lays the capsule along z, so its vertical half extent is the radius 0.5 and
        // not half its height.
        AddCar(
            "Capsule",
            R"({"type": "CapsuleCollider", "direction": 2, "radius": 0.5, "height": 3, "center": [0, 0.2, 0]})",
            body, hp);
        // Direction 1 stands the capsule along y, so the vertical half extent is half the height,
        // 1.5.
        AddCar(
            "Upright",
            R"({"type": "CapsuleCollider", "direction": 1, "radius": 0.5, "height": 3, "center": [0, 1, 0]})",
            body, hp);
        AddCar("Sphere", R"({"type": "SphereCollider", "radius": 1, "center": [0, 1, 0]})", body, hp);
        // The cone's mesh filter reference names id 3, the View object itself. ConeDrawn relies on
        // this, since it looks for the renderer on the object that holds the filter.
        AddTemplate("Gun", R"({"id": 1, "name": "Gun",
            "children": [{"id": 2, "name": "Fire Point", "position": [0, 0, 0.5]},
                         {"id": 3, "name": "View", "components": [{"type": "MeshFilter"}, {"type": "MeshRenderer"},
                            {"type": "FieldOfView", "targetMask": ["Targetable Object"],
                             "obstacleMask": ["Obstacles"], "viewMeshFilter": {"$ref": 3}}]}]})");
        AddTemplate("Ring", R"({"name": "Ring"})");
        source.Add(kEffectTemplatePath, kEffectTemplate);

        world->AddSystem<eng::PhysicsWorld>(Vector3{0.f, 0.f, 0.f});
        MakeFramework({.groupCapacity = 16});
        std::string error;
        // Several ids share a template: every weapon row uses Gun, and the enemy 10101 uses the
        // same Box as the player's 10001. Row 50001 uses the bare Ring, so a bullet shown from it
        // has no collider and serves only as an attacker.
        EXPECT_TRUE(tables->CreateDataTable<DREntity>()->ParseData(
            "\t10001\tc\tBox\n\t10002\tc\tCapsule\n\t10003\tc\tUpright\n\t10010\tc\tSphere\n\t10101\tc\tBox\n"
            "\t30001\tw\tGun\n\t30002\tw\tGun\n\t30003\tw\tGun\n\t30010\tw\tGun\n\t30011\tw\tGun\n"
            "\t30012\tw\tGun\n\t30101\tw\tGun\n\t39002\tr\tRing\n\t50001\tb\tRing\n" +
                EffectRows(),
            {}, error))
            << error;
        // Parsed from the game's real table, so a balance change there can change the numbers that
        // tests expect.
        EXPECT_TRUE(tables->CreateDataTable<DRChariot>()->ParseData(ReadTable("Chariot.txt"), {}, error))
            << error;
        EXPECT_TRUE(tables->CreateDataTable<DRWeapon>()->ParseData(ReadTable("Weapon.txt"), {}, error))
            << error;

        touch = eng::GameObject::Create("Touch")->AddComponent<TouchControlComponent>();
        auto* cameraObject = eng::GameObject::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->AddComponent<eng::Camera>();
        camera = eng::GameObject::Create("Camera Controller")->AddComponent<CameraController>();
        vibration = eng::GameObject::Create("Vibration")->AddComponent<VibrationComponent>();
        // Disabled, it never starts: it only holds the anchor the player's car hands it.
        bars = eng::GameObject::Create("HP Bars")->AddComponent<HPBarComponent>();
        // Has to happen before the first Step, which would otherwise start the component.
        bars->SetEnabled(false);
        GameEntry::Slots& slots = GameEntry::WorldSlots();
        slots.TouchControl = touch;
        slots.CameraController = camera;
        slots.VibrationComponent = vibration;
        slots.HPBar = bars;
        RecordEffects(effects);
        FillServices();
        // Runs one frame so that the components just created have started before a test shows its
        // first car.
        Step();
    }
    // The world is destroyed here, while this class's members still exist. Left to the base class
    // it would go after them, and recorders that refer to those members could run during teardown.
    ~ChariotTest() override { world.reset(); }

    // The arguments are pasted into the JSON unchecked, so each must be one complete object. Every
    // car gets a "Weapon Point" child, the name AttachPart attaches to.
    void AddCar(const std::string& name, const std::string& collider, const std::string& body,
                const std::string& hp) {
        AddTemplate(name, R"({"name": ")" + name + R"(", "components": [)" + collider + ", " + body +
                              R"(], "children": [{"name": "Weapon Point", "position": [0, 1.3, 0]}, )" + hp + "]}");
    }

    void FillServices() {
        UnitServices& h = UnitServices::Current();
        // The factor is read through the captured fixture at each call, so a test can change
        // speedFactor while cars are running. The captures are valid only as long as this fixture.
        h.moveSpeedFactor = [this] { return speedFactor; };
        h.playerStartControl = [this] { ++startControls; };
        h.stopEngineRunning = [this] { ++engineStops; };
    }

    void Step(int frames = 1) {
        // Frames last 0.02 seconds, so 50 steps make one second.
        for (int i = 0; i < frames; ++i) world->Step(0.02f);
    }

    // Logic and record types are chosen separately, which lets a test pair a car with a record
    // that does not fit it.
    template <class TLogic, class TData>
    TLogic* ShowCar(int typeId, Vector3 position = {}) {
        auto data = std::make_shared<TData>(EntityExtension::GenerateSerialId(), typeId);
        data->SetPosition(position);
        EntityExtension::ShowEntity<TLogic>("Chariot", 80, data);
        // One frame is enough for the car itself. Its weapon is shown and attached in later
        // frames, so tests that need it must step again.
        Step();
        return dynamic_cast<TLogic*>(EntityExtension::GetGameEntity(data->Id()));
    }
    PlayerChariot* ShowPlayer(int typeId = kBoxCar, Vector3 position = {}) {
        return ShowCar<PlayerChariot, PlayerChariotData>(typeId, position);
    }
    EnemyChariot* ShowEnemy(int typeId = kEnemyCar, Vector3 position = {}) {
        return ShowCar<EnemyChariot, EnemyChariotData>(typeId, position);
    }
    /// Shows a plain entity of `TLogic`.
    template <class TLogic>
    TLogic* ShowPart(int typeId) {
        auto data = std::make_shared<EntityData>(EntityExtension::GenerateSerialId(), typeId);
        EntityExtension::ShowEntity<TLogic>("Weapon", 30, data);
        Step();
        return dynamic_cast<TLogic*>(EntityExtension::GetGameEntity(data->Id()));
    }
    /// Shows a view ring, which attaches itself to `owner`.
    ViewRange* ShowRing(const Entity& owner) {
        auto data =
            std::make_shared<ViewRangeData>(EntityExtension::GenerateSerialId(), kRingType, owner.Id());
        EntityExtension::ShowEntity<ViewRange>("Weapon", 30, data);
        // Two frames, because the ring has to be shown before it can attach itself.
        Step(2);
        return dynamic_cast<ViewRange*>(EntityExtension::GetGameEntity(data->Id()));
    }
    /// Shows a plain entity of `TLogic` and attaches it to `owner`.
    template <class TLogic>
    TLogic* AttachPart(const Entity& owner, int typeId) {
        auto* part = ShowPart<TLogic>(typeId);
        // Skipped when the show failed, so the caller gets null to check instead of a crash here.
        if (part) EntityExtension::AttachEntity(*part, owner.Id(), "Weapon Point");
        Step();
        return part;
    }
    /// Whether the weapon's view cone is drawn.
    static bool ConeDrawn(const Weapon& weapon) {
        // Any missing link, be it the field of view, its filter or the renderer, counts as not
        // drawn. A false result therefore does not prove that a cone exists and is switched off.
        const FieldOfView* fov = weapon.FOV();
        const eng::MeshFilter* filter = fov ? fov->viewMeshFilter.Get() : nullptr;
        const auto* renderer = filter ? filter->GetGameObject().GetComponent<eng::MeshRenderer>() : nullptr;
        return renderer && renderer->IsEnabled();
    }

    // The world owns these components; the pointers must not be used once it has been reset.
    TouchControlComponent* touch = nullptr;
    CameraController* camera = nullptr;
    VibrationComponent* vibration = nullptr;
    HPBarComponent* bars = nullptr;

    std::vector<ShownEffect> effects;
    float speedFactor = 1.f;
    int startControls = 0;
    int engineStops = 0;
};

}  // namespace KorvaneTest
