#pragma once
// The entity stage (tests/support/EntityStage.h) with three templates and the "Entity" table
// naming them, every show and hide recorded; plus a small targetable unit that records what
// happens to it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "framework/datatable/DataTable.h"
#include "framework/datatable/DataTableComponent.h"
#include "framework/event/HideEntityCompleteEventArgs.h"
#include "framework/event/ShowEntitySuccessEventArgs.h"
#include "game/core/GameEntry.h"
#include "game/data/DREntity.h"
#include "game/entity/EntityExtension.h"
#include "game/entity/TargetableObject.h"
#include "game/entity/TargetableObjectData.h"
#include "tests/support/EntityStage.h"

namespace KorvaneTest {

using namespace Korvane;

/// A unit record with a fixed maximum.
class UnitData final : public TargetableObjectData {
public:
    UnitData(int id, int typeId, CampType camp, int maxHP, int hp)
        : TargetableObjectData(id, typeId, camp), m_max(maxHP) {
        SetHP(hp);
    }
    int32_t MaxHP() const override { return m_max; }

private:
    int32_t m_max;
};

/// Every hook a test may look at, in order, as "<what> <id>".
inline std::vector<std::string> g_events;

/// A targetable unit: its contact attack is `attack`; its death notes the attacker and whether
/// it was still shown, then runs the base death.
class Unit : public TargetableObject {
public:
    float attack = 0.f;
    int deaths = 0;
    int updates = 0;

    ImpactData GetImpactData() const override { return {Camp(), m_Data ? m_Data->HP() : 0, attack, 0}; }
    CampType Camp() const override { return m_Data ? m_Data->Camp() : CampType::Unknown; }
    using TargetableObject::OnDead;

protected:
    void OnShow(const fw::UserData& u) override {
        TargetableObject::OnShow(u);
        g_events.push_back("show " + std::to_string(Id()));
    }
    void OnHide(bool isShutdown, const fw::UserData& u) override {
        TargetableObject::OnHide(isShutdown, u);
        g_events.push_back("hide " + std::to_string(Id()));
    }
    void OnAttached(fw::EntityLogic* child, eng::Transform* t, const fw::UserData& u) override {
        TargetableObject::OnAttached(child, t, u);
        g_events.push_back("attached " + std::to_string(child->Id()) + " under " +
                           t->GetGameObject().GetName());
    }
    void OnDetached(fw::EntityLogic* child, const fw::UserData& u) override {
        TargetableObject::OnDetached(child, u);
        g_events.push_back("detached " + std::to_string(child->Id()));
    }
    void OnUpdate(float e, float r) override {
        TargetableObject::OnUpdate(e, r);
        ++updates;
    }
    void OnDead(Entity* attacker) override {
        ++deaths;
        g_events.push_back("dead " + std::to_string(Id()) + " by " +
                           (attacker ? std::to_string(attacker->Id()) : "none") +
                           (Available() ? " while shown" : " while hidden"));
        TargetableObject::OnDead(attacker);
    }
};

/// A plain entity that notes being attached and detached.
class Part : public Entity {
protected:
    void OnAttachTo(fw::EntityLogic* parent, eng::Transform* t, const fw::UserData& u) override {
        Entity::OnAttachTo(parent, t, u);
        g_events.push_back("attachTo " + std::to_string(parent->Id()));
    }
    void OnDetachFrom(fw::EntityLogic* parent, const fw::UserData& u) override {
        Entity::OnDetachFrom(parent, u);
        g_events.push_back("detachFrom " + std::to_string(parent->Id()));
    }
    void OnHide(bool isShutdown, const fw::UserData& u) override {
        Entity::OnHide(isShutdown, u);
        g_events.push_back("hide " + std::to_string(Id()));
    }
};

class EntityTest : public testsupport::EntityStage {
protected:
    static constexpr int kUnitType = 10101;
    static constexpr int kPartType = 30101;
    static constexpr int kAnchoredType = 10001;  // a unit with an HP anchor that keeps its bar shown

    EntityTest() {
        g_events.clear();
        fw::DataTableComponent::RegisterRowType<DREntity>("Korvane.DREntity");
        AddTemplate("Unit", R"({"name": "Unit", "components": [{"type": "SphereCollider"}],
                               "children": [{"name": "Weapon Point", "position": [0, 1, 0]}]})");
        AddTemplate("Anchored", R"({"name": "Car", "components": [{"type": "SphereCollider"}],
                                   "children": [{"name": "HP", "components": [{"type": "HPBarPoint", "keepShow": true}]}]})");
        AddTemplate("Part", R"({"name": "Part"})");
        MakeFramework({.groupCapacity = 16});
        std::string error;
        auto* table = tables->CreateDataTable<DREntity>();
        EXPECT_TRUE(
            table->ParseData("\t10101\tunit\tUnit\n\t30101\tpart\tPart\n\t10001\tcar\tAnchored\n", {}, error))
            << error;

        events->Subscribe(
            fw::ShowEntitySuccessEventArgs::EventId,
            fw::EventHandler([](eng::Object*, const fw::EventArgs& e) {
                g_events.push_back(
                    "success " +
                    std::to_string(static_cast<const fw::ShowEntitySuccessEventArgs&>(e).entityId));
            }));
        events->Subscribe(
            fw::HideEntityCompleteEventArgs::EventId,
            fw::EventHandler([](eng::Object*, const fw::EventArgs& e) {
                g_events.push_back(
                    "hidden " +
                    std::to_string(static_cast<const fw::HideEntityCompleteEventArgs&>(e).entityId));
            }));
    }

    /// Shows a unit of `typeId` with a fresh serial id and returns its logic once shown.
    Unit* ShowUnit(CampType camp, int maxHP, int hp, int typeId = kUnitType, eng::Vector3 position = {}) {
        auto data = std::make_shared<UnitData>(EntityExtension::GenerateSerialId(), typeId, camp, maxHP, hp);
        data->SetPosition(position);
        EntityExtension::ShowChariot<Unit>(data);
        Step();
        return dynamic_cast<Unit*>(EntityExtension::GetGameEntity(data->Id()));
    }
};

}  // namespace KorvaneTest
