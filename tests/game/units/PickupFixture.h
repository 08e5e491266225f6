/*
 * Gives small-entity tests a world in which templates and tables are short literals, so that no
 * content files are read for them. The constructor works in dependency order: templates, physics
 * and framework, table rows, then the entry slots and the item component's Init, which reads those
 * rows. A test then requests a show under an id it knows, steps at least one frame so that the
 * show completes, and fetches the logic object by that id. ShowUnit does all three for a
 * targetable unit. The car is a plain tagged object and not an entity, so tests move it and pass
 * its collider around directly.
 */
#pragma once
// A bare world with what the small combat entities and the HP bars use: the entity manager
// with the game's groups over in-memory templates, the "Entity" and "ThreeToOne" tables, the
// settings store and the money, the item component, the object pools, and the entry object's
// slots filled; plus a targetable unit with an HP anchor and a car collider tagged "Player".

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "framework/datatable/DataTable.h"
#include "framework/datatable/DataTableComponent.h"
#include "framework/entity/EntityComponent.h"
#include "game/core/GameEntry.h"
#include "game/data/DREntity.h"
#include "game/data/DRThreeToOne.h"
#include "game/entity/EntityExtension.h"
#include "game/entity/TargetableObject.h"
#include "game/entity/TargetableObjectData.h"
#include "game/presentation/HPBarComponent.h"
#include "game/progress/ItemComponent.h"
#include "game/progress/PlayerMoneyComponent.h"
#include "game/units/RewardObject.h"
#include "tests/support/EntityStage.h"

namespace KorvaneTest {

using namespace Korvane;

/// A unit record with a fixed maximum.
class PickupUnitData final : public TargetableObjectData {
public:
    PickupUnitData(int id, int typeId, CampType camp, int maxHP)
        : TargetableObjectData(id, typeId, camp), m_max(maxHP) {
        // Starts the unit at full HP. In the constructor body m_max is already set and MaxHP
        // resolves to this class, which would not yet hold in the base constructor.
        SetHP(maxHP);
    }
    int32_t MaxHP() const override { return m_max; }

private:
    int32_t m_max;
};

/// A targetable unit of its record's camp.
class PickupUnit : public TargetableObject {
public:
    // A unit without a record answers with 0 HP and the Unknown camp instead of dereferencing
    // null.
    ImpactData GetImpactData() const override { return {Camp(), m_Data ? m_Data->HP() : 0, 0.f, 0}; }
    CampType Camp() const override { return m_Data ? m_Data->Camp() : CampType::Unknown; }
};

class PickupTest : public testsupport::EntityStage {
protected:
    // Must match the 10101 row of the entity table below, which names the "Unit" template.
    static constexpr int kUnitType = 10101;   // a unit with an HP anchor
    static constexpr float kFrame = 1 / 60.f;

    PickupTest() {
        AddTemplate("Effect", R"({"name": "Effect"})");
        AddTemplate("Award", R"({"name": "Award", "components": [{"type": "AwardEffect2"}],
                                 "children": [{"name": "Text", "components": [{"type": "WorldText"}]}]})");
        // The 3 m trigger radius is what RewardPickupTest relies on when it puts the car 3 m away
        // to start a flight by real contact.
        AddTemplate("Coin", R"({"name": "Coin", "components": [{"type": "SphereCollider", "isTrigger": true, "radius": 3}]})");
        AddTemplate("Key", R"({"name": "Key", "components": [{"type": "SphereCollider", "isTrigger": true, "radius": 2}]})");
        // Two sprites, so that a recolour which reaches just one of them is noticed.
        AddTemplate("Ring", R"({"name": "Ring", "children": [{"name": "A", "components": [{"type": "SpriteRenderer"}]},
                                                             {"name": "B", "components": [{"type": "SpriteRenderer"}]}]})");
        AddTemplate("Mine", R"({"name": "Mine", "components": [{"type": "SphereCollider"}]})");
        AddTemplate("Unit", R"({"name": "Unit", "components": [{"type": "SphereCollider"}],
                                "children": [{"name": "HP", "components": [{"type": "HPBarPoint", "rateDelta": [0, 0, 0]}]},
                                             {"name": "Weapon Point", "position": [0, 1, 0]}]})");

        world->AddSystem<eng::PhysicsWorld>();
        // The capacity of 16 does not cap live entities: RewardPickupTest has 30 in the "Item"
        // group at once.
        MakeFramework({.groupCapacity = 16, .poolsAndSettings = true});
        std::string error;
        // Rows are tab-separated with an empty first column, then id, note and template name.
        // Three pickup ids share the "Coin" template. Reward rows 80001, 80011 and 80103 have no
        // entry here, so they can be read as rewards but not shown as pickups.
        EXPECT_TRUE(tables->CreateDataTable<DREntity>()->ParseData(
            "\t70001\teffect\tEffect\n\t70012\taward\tAward\n\t80101\tcoin\tCoin\n\t80102\tcoin\tCoin\n"
            "\t89999\tcoin\tCoin\n\t90001\tkey\tKey\n\t10101\tunit\tUnit\n\t99001\tring\tRing\n\t40001\tmine launcher\tMine\n",
            {}, error))
            << error;
        // After the note come the kind, the amount, a 1, CanDrop and a 0. For 80102 that is kind
        // 1, money, amount 12.5 and CanDrop 1. The rows cover CanDrop 0 to 3, a kind other than
        // money and an amount that is no number.
        EXPECT_TRUE(tables->CreateDataTable<DRThreeToOne>()->ParseData(
            "\t80001\tCash Bag\tchoice only\t1\t100\t1\t0\t0\n"
            "\t80101\tCoins\tdrop\t1\t5\t1\t2\t0\n"
            "\t80102\tCoins\tdrop\t1\t12.5\t1\t1\t0\n"
            "\t80011\tShield\tdrop of another kind\t2\t0.2\t1\t2\t0\n"
            "\t80103\tCoins\tbroken amount\t1\tlots\t1\t2\t0\n"
            "\t89999\tRescue Bonus\tneither\t1\t50\t1\t3\t0\n",
            {}, error))
            << error;
        GameEntry::Slots& slots = GameEntry::WorldSlots();
        slots.PlayerMoneyComponent = money = framework->AddComponent<PlayerMoneyComponent>();
        slots.ItemComponent = items = framework->AddComponent<ItemComponent>();
        // Has to follow the parsing above, because the reward lists are built from the rows
        // present at this call.
        items->Init();

        car = eng::GameObject::Create("Car");
        // Pickups recognise the player's car by this tag; a test that changes it makes the car a
        // stranger to them.
        car->SetTag("Player");
        carCollider = car->AddComponent<eng::SphereCollider>();
    }
    // Adding half a frame rounds to the nearest count, so a quotient just under a whole number is
    // not cut: 1.9 s gives 114 frames and 0.2 s gives 12.
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds / kFrame + 0.5f)); }

    template <class T>
    T* Logic(int id) {
        // Null when no entity has the id, for instance before the show has completed, and also
        // when its logic is of another type.
        return dynamic_cast<T*>(EntityExtension::GetGameEntity(id));
    }

    /// Shows a unit with an HP anchor and returns it once shown.
    PickupUnit* ShowUnit(CampType camp, eng::Vector3 position = {}, int maxHP = 100) {
        auto data = std::make_shared<PickupUnitData>(EntityExtension::GenerateSerialId(), kUnitType, camp, maxHP);
        data->SetPosition(position);
        EntityExtension::ShowChariot<PickupUnit>(data);
        // The show completes during a frame, so without this step the lookup below would come too
        // early.
        Step();
        return Logic<PickupUnit>(data->Id());
    }

    PlayerMoneyComponent* money = nullptr;
    ItemComponent* items = nullptr;
    eng::GameObject* car = nullptr;
    eng::SphereCollider* carCollider = nullptr;
};

}  // namespace KorvaneTest
