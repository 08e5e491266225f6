#pragma once
// A bare world with what the small combat entities and the HP bars use: the entity manager
// with the game's groups over in-memory templates, the "Entity" and "ThreeToOne" tables, the
// settings store and the money, the item component, the object pools, and the entry object's
// slots filled; plus a targetable unit with an HP anchor and a car collider tagged "Player".

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/animation/AnimationComponents.h"
#include "engine/assets/AssetCache.h"
#include "engine/assets/MemoryAssetSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/RenderComponents.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/UiComponents.h"
#include "framework/base/FrameworkRoot.h"
#include "framework/datatable/DataTable.h"
#include "framework/datatable/DataTableComponent.h"
#include "framework/entity/EntityComponent.h"
#include "framework/event/EventComponent.h"
#include "framework/objectpool/ObjectPoolComponent.h"
#include "framework/resource/ResourceComponent.h"
#include "framework/setting/SettingComponent.h"
#include "game/core/GameEntry.h"
#include "game/data/DREntity.h"
#include "game/data/DRThreeToOne.h"
#include "game/entity/EntityExtension.h"
#include "game/entity/TargetableObject.h"
#include "game/entity/TargetableObjectData.h"
#include "game/flow/GameBoot.h"
#include "game/presentation/HPBarComponent.h"
#include "game/progress/ItemComponent.h"
#include "game/progress/PlayerMoneyComponent.h"
#include "game/units/RewardObject.h"

namespace KorvaneTest {

using namespace Korvane;

/// A unit record with a fixed maximum.
class PickupUnitData final : public TargetableObjectData {
public:
    PickupUnitData(int id, int typeId, CampType camp, int maxHP)
        : TargetableObjectData(id, typeId, camp), m_max(maxHP) {
        SetHP(maxHP);
    }
    int32_t MaxHP() const override { return m_max; }

private:
    int32_t m_max;
};

/// A targetable unit of its record's camp.
class PickupUnit : public TargetableObject {
public:
    ImpactData GetImpactData() const override { return {Camp(), m_Data ? m_Data->HP() : 0, 0.f, 0}; }
    CampType Camp() const override { return m_Data ? m_Data->Camp() : CampType::Unknown; }
};

class PickupTest : public ::testing::Test {
protected:
    static constexpr int kUnitType = 10101;   // a unit with an HP anchor
    static constexpr float kFrame = 1 / 60.f;

    PickupTest() {
        eng::ComponentRegistry& registry = eng::ComponentRegistry::Instance();
        eng::RegisterCoreComponents(registry);
        eng::RegisterRenderComponents(registry);
        eng::RegisterPhysicsComponents(registry);
        eng::RegisterAnimationComponents(registry);
        eng::RegisterUiComponents(registry);
        GameBoot::RegisterComponents();
        AddTemplate("Effect", R"({"name": "Effect"})");
        AddTemplate("Award", R"({"name": "Award", "components": [{"type": "AwardEffect2"}],
                                 "children": [{"name": "Text", "components": [{"type": "WorldText"}]}]})");
        AddTemplate("Coin", R"({"name": "Coin", "components": [{"type": "SphereCollider", "isTrigger": true, "radius": 3}]})");
        AddTemplate("Key", R"({"name": "Key", "components": [{"type": "SphereCollider", "isTrigger": true, "radius": 2}]})");
        AddTemplate("Ring", R"({"name": "Ring", "children": [{"name": "A", "components": [{"type": "SpriteRenderer"}]},
                                                             {"name": "B", "components": [{"type": "SpriteRenderer"}]}]})");
        AddTemplate("Mine", R"({"name": "Mine", "components": [{"type": "SphereCollider"}]})");
        AddTemplate("Unit", R"({"name": "Unit", "components": [{"type": "SphereCollider"}],
                                "children": [{"name": "HP", "components": [{"type": "HPBarPoint", "rateDelta": [0, 0, 0]}]},
                                             {"name": "Weapon Point", "position": [0, 1, 0]}]})");

        world = std::make_unique<eng::World>();
        world->AddSystem<eng::PhysicsWorld>();
        framework = eng::GameObject::Create("Framework");
        framework->AddComponent<fw::FrameworkRoot>();
        framework->AddComponent<fw::EventComponent>();
        framework->AddComponent<fw::ResourceComponent>()->SetAssetCache(&cache);
        framework->AddComponent<fw::ObjectPoolComponent>();
        auto* settings = framework->AddComponent<fw::SettingComponent>();
        settings->UseMemory();
        auto* tables = framework->AddComponent<fw::DataTableComponent>();
        entities = framework->AddComponent<fw::EntityComponent>();
        for (const char* group : {"Chariot", "Weapon", "Bullet", "Effect", "Person", "Item"})
            EXPECT_TRUE(entities->AddEntityGroup({group, 60.f, 16, 60.f, 0}));
        std::string error;
        EXPECT_TRUE(tables->CreateDataTable<DREntity>()->ParseData(
            "\t70001\teffect\tEffect\n\t70012\taward\tAward\n\t80101\tcoin\tCoin\n\t80102\tcoin\tCoin\n"
            "\t89999\tcoin\tCoin\n\t90001\tkey\tKey\n\t10101\tunit\tUnit\n\t99001\tring\tRing\n\t40001\tmine launcher\tMine\n",
            {}, error))
            << error;
        EXPECT_TRUE(tables->CreateDataTable<DRThreeToOne>()->ParseData(
            "\t80001\tCash Bag\tchoice only\t1\t100\t1\t0\t0\n"
            "\t80101\tCoins\tdrop\t1\t5\t1\t2\t0\n"
            "\t80102\tCoins\tdrop\t1\t12.5\t1\t1\t0\n"
            "\t80011\tShield\tdrop of another kind\t2\t0.2\t1\t2\t0\n"
            "\t80103\tCoins\tbroken amount\t1\tlots\t1\t2\t0\n"
            "\t89999\tRescue Bonus\tneither\t1\t50\t1\t3\t0\n",
            {}, error))
            << error;
        GameEntry::InitBuiltinComponents();
        GameEntry::Slots& slots = GameEntry::WorldSlots();
        slots.PlayerMoneyComponent = money = framework->AddComponent<PlayerMoneyComponent>();
        slots.ItemComponent = items = framework->AddComponent<ItemComponent>();
        items->Init();

        car = eng::GameObject::Create("Car");
        car->SetTag("Player");
        carCollider = car->AddComponent<eng::SphereCollider>();
    }
    ~PickupTest() override { world.reset(); }

    void AddTemplate(const std::string& name, const std::string& object) {
        source.Add("Assets/GameMain/Sources/Entities/" + name + ".tmpl.json",
                   R"({"format": "template/1", "objects": [)" + object + "]}");
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world->Step(kFrame);
    }
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds / kFrame + 0.5f)); }

    template <class T>
    T* Logic(int id) {
        return dynamic_cast<T*>(EntityExtension::GetGameEntity(id));
    }

    /// Shows a unit with an HP anchor and returns it once shown.
    PickupUnit* ShowUnit(CampType camp, eng::Vector3 position = {}, int maxHP = 100) {
        auto data = std::make_shared<PickupUnitData>(EntityExtension::GenerateSerialId(), kUnitType, camp, maxHP);
        data->SetPosition(position);
        EntityExtension::ShowChariot<PickupUnit>(data);
        Step();
        return Logic<PickupUnit>(data->Id());
    }

    // The cache outlives the world: instances give their templates back as the world goes.
    eng::MemoryAssetSource source;
    eng::AssetCache cache{source};
    std::unique_ptr<eng::World> world;
    eng::GameObject* framework = nullptr;
    fw::EntityComponent* entities = nullptr;
    PlayerMoneyComponent* money = nullptr;
    ItemComponent* items = nullptr;
    eng::GameObject* car = nullptr;
    eng::SphereCollider* carCollider = nullptr;
};

}  // namespace KorvaneTest
