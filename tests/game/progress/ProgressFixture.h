/*
 * Builds a fresh world for a test, with one "Framework" object carrying the settings, data-node
 * and money components. The settings store is switched to memory right after it is added, before
 * another component joins the object. The settings and node components go into the world's entry
 * slots, while the money slot is left for derived fixtures to fill.
 */
#pragma once
// A bare world with an in-memory settings store and a data-node tree in the entry object's
// slots, and a count of "OnMoneyDataChanged" broadcasts.

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "framework/datanode/DataNodeComponent.h"
#include "framework/setting/SettingComponent.h"
#include "game/core/GameEntry.h"
#include "game/progress/PlayerMoneyComponent.h"
#include "game/runtime/DataCenter.h"

namespace KorvaneTest {

class ProgressTest : public ::testing::Test {
protected:
    ProgressTest() {
        eng::RegisterCoreComponents(eng::ComponentRegistry::Instance());
        world = std::make_unique<eng::World>();
        auto* go = eng::GameObject::Create("Framework");
        settings = go->AddComponent<fw::SettingComponent>();
        settings->UseMemory();
        nodes = go->AddComponent<fw::DataNodeComponent>();
        money = go->AddComponent<Korvane::PlayerMoneyComponent>();
        Korvane::GameEntry::Slots& slots = Korvane::GameEntry::WorldSlots();
        slots.Setting = settings;
        slots.DataNode = nodes;
        // The delegate captures this fixture, so the count belongs to one test and starts at 0.
        EXPECT_TRUE(Korvane::DataCenter::Instance().AddListener("OnMoneyDataChanged",
                                                                 eng::Delegate<void()>([this] { ++broadcasts; })));
    }

    int broadcasts = 0;
    // The raw pointers below refer to components made inside this world and are not deleted by the
    // fixture.
    std::unique_ptr<eng::World> world;
    fw::SettingComponent* settings = nullptr;
    fw::DataNodeComponent* nodes = nullptr;
    Korvane::PlayerMoneyComponent* money = nullptr;
};

}  // namespace KorvaneTest
