#pragma once
// The car world of the unit tests with an in-memory settings store and a data-node tree, and a
// normal game whose windows and analytics are recorded instead of opened and sent.

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "framework/datanode/DataNodeComponent.h"
#include "framework/setting/SettingComponent.h"
#include "game/modes/NormalGame.h"
#include "game/modes/NormalGameHooks.h"
#include "game/progress/BasePropertyLevelUpComponent.h"
#include "game/progress/BuyCarComponent.h"
#include "game/runtime/DataCenter.h"
#include "game/runtime/DataMessageNames.h"
#include "game/units/WeaponData.h"
#include "tests/game/units/ChariotFixture.h"

namespace KorvaneTest {

/// A playable mode with the player's car of row 10001, recording what it would open and send.
class RecordingGame final : public NormalGame {
public:
    Korvane::GameMode GameMode() const override { return Korvane::GameMode::Adventure; }
    void ShowPlayer() override {
        auto data = std::make_shared<PlayerChariotData>(EntityExtension::GenerateSerialId(), 10001);
        EntityExtension::ShowPlayerChariot<PlayerChariot>(data);
    }

    std::vector<std::string> opened;
    std::vector<std::string> closed;
    std::vector<std::string> traced;
    std::vector<int> chapterArgs;

protected:
    void OpenWindow(std::string_view name, const UIArgs& args) override {
        opened.emplace_back(name);
        if (name == "UIChapter" && !args.empty()) chapterArgs.push_back(std::any_cast<int>(args[0]));
    }
    void CloseWindow(std::string_view name) override { closed.emplace_back(name); }
    void Trace(std::string_view eventName) override { traced.emplace_back(eventName); }
};

class NormalGameTest : public ChariotTest {
protected:
    NormalGameTest() {
        auto* go = eng::GameObject::Create("Store");
        settings = go->AddComponent<fw::SettingComponent>();
        settings->UseMemory();
        nodes = go->AddComponent<fw::DataNodeComponent>();
        GameEntry::Slots& slots = GameEntry::WorldSlots();
        slots.Setting = settings;
        slots.DataNode = nodes;
        // The car shop over the shipped chariot table gives each car its weapon; the upgrades
        // start at level 0.
        shop = go->AddComponent<BuyCarComponent>();
        shop->Init();
        slots.CarComponent = shop;
        upgrades = go->AddComponent<BasePropertyLevelUpComponent>();
        slots.PropertyLevelUpComponent = upgrades;
        NormalGameHooks& hooks = NormalGameHooks::Current();
        hooks.activateAI = [this](TargetableObject& enemy) { activated.push_back(enemy.Id()); };
        hooks.resetRewardCounts = [this] { calls.push_back("reset rewards"); };
        hooks.saveRewardCounts = [this] { calls.push_back("save rewards"); };
        EXPECT_TRUE(DataCenter::Instance().AddListener(DataMessageNames::ON_ENEMYCOUNT_CHANGED,
                                                       eng::Delegate<void()>([this] { ++countBroadcasts; })));
    }
    ~NormalGameTest() override { game.reset(); }

    /// Initialises the game and lets the player's car show.
    void StartStage() {
        game->Initialize();
        Step(2);
        ASSERT_NE(game->MainPlayer(), nullptr);
    }
    void Kill(TargetableObject& unit) { unit.ApplyDamage(nullptr, 1e6f, DamageType::piercingDamage, 0, 0); }

    fw::SettingComponent* settings = nullptr;
    fw::DataNodeComponent* nodes = nullptr;
    BuyCarComponent* shop = nullptr;
    BasePropertyLevelUpComponent* upgrades = nullptr;
    std::unique_ptr<RecordingGame> game = std::make_unique<RecordingGame>();
    std::vector<int> activated;
    std::vector<std::string> calls;  // the reward-count hooks, in order
    int countBroadcasts = 0;
};

}  // namespace KorvaneTest
