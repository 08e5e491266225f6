#pragma once
// A bare world for cars: the framework pieces the entity core uses, the real "Chariot" table,
// small car templates with each collider shape, physics without gravity, the touch stick, the
// camera controller and the haptics, and `ChariotHooks` filled with recorders standing in for
// weapons, effects, bullets, the HP bars and the game mode.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/animation/AnimationComponents.h"
#include "engine/assets/AssetCache.h"
#include "engine/assets/MemoryAssetSource.h"
#include "engine/core/Camera.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "framework/base/FrameworkRoot.h"
#include "framework/datatable/DataTable.h"
#include "framework/datatable/DataTableComponent.h"
#include "framework/entity/EntityComponent.h"
#include "framework/event/EventComponent.h"
#include "framework/resource/ResourceComponent.h"
#include "game/core/GameEntry.h"
#include "game/core/VibrationComponent.h"
#include "game/data/DRChariot.h"
#include "game/data/DREntity.h"
#include "game/entity/EntityExtension.h"
#include "game/entity/HPBarPoint.h"
#include "game/presentation/CameraController.h"
#include "game/presentation/TouchControlComponent.h"
#include "game/units/ChariotComponents.h"
#include "game/units/ChariotHooks.h"
#include "game/units/EnemyChariot.h"
#include "game/units/PlayerChariot.h"

namespace KorvaneTest {

using namespace Korvane;
using eng::Vector3;

/// Stands in for a weapon and for a view-range ring once attached to a car.
class FakeWeapon : public Entity {};
class FakeRing : public Entity {};

/// A weapon record the cars only pass along: an aliasing pointer to a number, never read as a
/// record.
inline std::shared_ptr<WeaponData> FakeWeaponRecord(int typeId) {
    auto token = std::make_shared<int>(typeId);
    return {token, reinterpret_cast<WeaponData*>(token.get())};
}

class ChariotTest : public ::testing::Test {
protected:
    static constexpr int kBoxCar = 10001;      // box collider, player row 10001
    static constexpr int kCapsuleCar = 10002;  // capsule lying along the car
    static constexpr int kUprightCar = 10003;  // capsule standing up
    static constexpr int kSphereCar = 10010;   // a shape grounding does not know
    static constexpr int kEnemyCar = 10101;    // box collider, enemy row 10101
    static constexpr int kWeaponType = 30001;
    static constexpr int kRingType = 30002;

    ChariotTest() {
        eng::ComponentRegistry& registry = eng::ComponentRegistry::Instance();
        eng::RegisterCoreComponents(registry);
        eng::RegisterPhysicsComponents(registry);
        eng::RegisterAnimationComponents(registry);
        fw::RegisterEntityComponents(registry);
        RegisterGameEntityComponents(registry);
        RegisterChariotComponents(registry);
        fw::DataTableComponent::RegisterRowType<DREntity>("Korvane.DREntity");
        fw::DataTableComponent::RegisterRowType<DRChariot>("Korvane.DRChariot");
        const std::string body =
            R"({"type": "RigidBody", "mass": 1000, "useGravity": false, "freezeRotation": true})";
        const std::string hp =
            R"({"name": "HP Point", "components": [{"type": "HPBarPoint", "keepShow": true}]})";
        AddCar("Box", R"({"type": "BoxCollider", "center": [0, 0.4, 0], "size": [2, 1.2, 3]})", body, hp);
        AddCar(
            "Capsule",
            R"({"type": "CapsuleCollider", "direction": 2, "radius": 0.5, "height": 3, "center": [0, 0.2, 0]})",
            body, hp);
        AddCar(
            "Upright",
            R"({"type": "CapsuleCollider", "direction": 1, "radius": 0.5, "height": 3, "center": [0, 1, 0]})",
            body, hp);
        AddCar("Sphere", R"({"type": "SphereCollider", "radius": 1, "center": [0, 1, 0]})", body, hp);
        source.Add("Assets/GameMain/Sources/Entities/Gun.tmpl.json",
                   R"({"format": "template/1", "objects": [{"name": "Gun"}]})");

        world = std::make_unique<eng::World>();
        world->AddSystem<eng::PhysicsWorld>(Vector3{0.f, 0.f, 0.f});
        auto* go = eng::GameObject::Create("Framework");
        go->AddComponent<fw::FrameworkRoot>();
        go->AddComponent<fw::EventComponent>();
        go->AddComponent<fw::ResourceComponent>()->SetAssetCache(&cache);
        auto* tables = go->AddComponent<fw::DataTableComponent>();
        entities = go->AddComponent<fw::EntityComponent>();
        for (const char* group : {"Chariot", "Weapon", "Bullet", "Effect", "Person", "Item"})
            EXPECT_TRUE(entities->AddEntityGroup({group, 60.f, 16, 60.f, 0}));
        std::string error;
        EXPECT_TRUE(tables->CreateDataTable<DREntity>()->ParseData(
            "\t10001\tc\tBox\n\t10002\tc\tCapsule\n\t10003\tc\tUpright\n\t10010\tc\tSphere\n\t10101\tc\tBox\n"
            "\t30001\tw\tGun\n\t30002\tr\tGun\n",
            {}, error))
            << error;
        std::ifstream file(std::string(KORVANE_SOURCE_CONTENT_DIR) +
                           "/Assets/GameMain/Sources/DataTables/Chariot.txt");
        std::stringstream text;
        text << file.rdbuf();
        EXPECT_TRUE(tables->CreateDataTable<DRChariot>()->ParseData(text.str(), {}, error)) << error;
        GameEntry::InitBuiltinComponents();

        touch = eng::GameObject::Create("Touch")->AddComponent<TouchControlComponent>();
        auto* cameraObject = eng::GameObject::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->AddComponent<eng::Camera>();
        camera = eng::GameObject::Create("Camera Controller")->AddComponent<CameraController>();
        vibration = eng::GameObject::Create("Vibration")->AddComponent<VibrationComponent>();
        GameEntry::Slots& slots = GameEntry::WorldSlots();
        slots.TouchControl = touch;
        slots.CameraController = camera;
        slots.VibrationComponent = vibration;
        FillHooks();
        Step();
    }
    ~ChariotTest() override { world.reset(); }

    void AddCar(const std::string& name, const std::string& collider, const std::string& body,
                const std::string& hp) {
        source.Add("Assets/GameMain/Sources/Entities/" + name + ".tmpl.json",
                   R"({"format": "template/1", "objects": [{"name": ")" + name + R"(", "components": [)" +
                       collider + ", " + body +
                       R"(], "children": [{"name": "Weapon Point", "position": [0, 1.3, 0]}, )" + hp +
                       "]}]}");
    }

    void FillHooks() {
        ChariotHooks& h = ChariotHooks::Current();
        h.newWeaponData = [this](int id, int typeId, int ownerId, CampType camp) {
            calls.push_back("weapon record " + std::to_string(typeId) + " id " + std::to_string(id) +
                            " owner " + std::to_string(ownerId) + " camp " +
                            std::to_string(static_cast<int>(camp)));
            return FakeWeaponRecord(typeId);
        };
        h.showWeapon = [this](std::shared_ptr<WeaponData> data) {
            calls.push_back("show weapon " + std::to_string(*reinterpret_cast<int*>(data.get())));
        };
        h.isWeapon = [](const Entity& e) { return dynamic_cast<const FakeWeapon*>(&e) != nullptr; };
        h.isViewRange = [](const Entity& e) { return dynamic_cast<const FakeRing*>(&e) != nullptr; };
        h.weaponTarget = [this](Entity&) { return weaponTarget; };
        h.renderFOV = [this](Entity&, bool on) { calls.push_back(on ? "fov on" : "fov off"); };
        h.isBullet = [this](const Entity& e) { return &e == bullet; };
        h.showEffect = [this](int typeId, Vector3 at, eng::Quaternion rotation, float keep) {
            effects.push_back({typeId, at, rotation, keep});
        };
        h.setPlayerAnchor = [this](HPBarPoint* point) {
            playerAnchor = point;
            ++anchorCalls;
        };
        h.moveSpeedFactor = [this] { return speedFactor; };
        h.playerStartControl = [this] { ++startControls; };
        h.stopEngineRunning = [this] { ++engineStops; };
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world->Step(0.02f);
    }

    template <class TLogic, class TData>
    TLogic* ShowCar(int typeId, Vector3 position = {}) {
        auto data = std::make_shared<TData>(EntityExtension::GenerateSerialId(), typeId);
        data->SetPosition(position);
        EntityExtension::ShowEntity<TLogic>("Chariot", 80, data);
        Step();
        return dynamic_cast<TLogic*>(EntityExtension::GetGameEntity(data->Id()));
    }
    PlayerChariot* ShowPlayer(int typeId = kBoxCar, Vector3 position = {}) {
        return ShowCar<PlayerChariot, PlayerChariotData>(typeId, position);
    }
    EnemyChariot* ShowEnemy(int typeId = kEnemyCar, Vector3 position = {}) {
        return ShowCar<EnemyChariot, EnemyChariotData>(typeId, position);
    }
    /// Shows a plain entity of `TLogic` and attaches it to `owner`.
    template <class TLogic>
    TLogic* AttachPart(const Entity& owner, int typeId) {
        auto data = std::make_shared<EntityData>(EntityExtension::GenerateSerialId(), typeId);
        EntityExtension::ShowEntity<TLogic>("Weapon", 30, data);
        Step();
        auto* part = dynamic_cast<TLogic*>(EntityExtension::GetGameEntity(data->Id()));
        if (part) EntityExtension::AttachEntity(*part, owner.Id(), "Weapon Point");
        Step();
        return part;
    }

    struct ShownEffect {
        int typeId;
        Vector3 at;
        eng::Quaternion rotation;
        float keep;
    };

    eng::MemoryAssetSource source;
    eng::AssetCache cache{source};
    std::unique_ptr<eng::World> world;
    fw::EntityComponent* entities = nullptr;
    TouchControlComponent* touch = nullptr;
    CameraController* camera = nullptr;
    VibrationComponent* vibration = nullptr;

    std::vector<std::string> calls;
    std::vector<ShownEffect> effects;
    eng::Transform* weaponTarget = nullptr;
    const Entity* bullet = nullptr;
    HPBarPoint* playerAnchor = nullptr;
    int anchorCalls = 0;
    float speedFactor = 1.f;
    int startControls = 0;
    int engineStops = 0;
};

}  // namespace KorvaneTest
