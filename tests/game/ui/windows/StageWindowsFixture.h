#pragma once
// The stage windows on their authored templates over the game's window stack, with what they
// read and change: an in-memory settings store with the balance, the property upgrades, the
// reward choice over a small catalogue, the dictionary, the local rewarded-video provider and
// recorders for the running game's hooks.

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "framework/datatable/DataTableComponent.h"
#include "framework/localization/LocalizationComponent.h"
#include "framework/setting/SettingComponent.h"
#include "game/core/GameEntry.h"
#include "game/data/DRThreeToOne.h"
#include "game/progress/BasePropertyLevelUpComponent.h"
#include "game/progress/PlayerMoneyComponent.h"
#include "game/progress/ThreeToOneComponent.h"
#include "game/services/SDKWrapper.h"
#include "game/ui/windows/StageWindowHooks.h"
#include "game/ui/windows/UIWindows.h"
#include "packages/sdk/AdsMode.h"
#include "tests/game/ui/framework/UiFrameworkFixture.h"

namespace KorvaneUiTest {

class StageWindowsTest : public UiFrameworkTest {
protected:
    static constexpr const char* kUi = "Assets/GameMain/Sources/UI/";

    void SetUp() override {
        UiFrameworkTest::SetUp();
        Korvane::RegisterUiWindows();
        Korvane::TimerManager::Instance().Startup();
        for (const char* window : {"UIPreStart", "UIChoose"}) {
            const std::string file = std::string("UIWindows/") + window + ".tmpl.json";
            const std::string text = ReadFile(SourceDir() / "content" / kUi / file);
            ASSERT_FALSE(text.empty()) << file;
            source.Add(std::string(kUi) + file, WithoutSprites(text));
        }
        eng::GameObject* go = eng::GameObject::Create("Game");
        settings = go->AddComponent<fw::SettingComponent>();
        settings->UseMemory();
        tables = go->AddComponent<fw::DataTableComponent>();
        texts = go->AddComponent<fw::LocalizationComponent>();
        money = go->AddComponent<Korvane::PlayerMoneyComponent>();
        upgrades = go->AddComponent<Korvane::BasePropertyLevelUpComponent>();
        choice = go->AddComponent<Korvane::ThreeToOneComponent>();
        Korvane::GameEntry::Slots& slots = Korvane::GameEntry::WorldSlots();
        slots.Setting = settings;
        slots.DataTable = tables;
        slots.Localization = texts;
        slots.PlayerMoneyComponent = money;
        slots.PropertyLevelUpComponent = upgrades;
        slots.ThreeToOneComponent = choice;
        Korvane::StageWindowHooks& hooks = Korvane::StageWindowHooks::Current();
        hooks.preStartContinue = [this] { ++preStartContinues; };
        hooks.chooseContinue = [this] { ++chooseContinues; };
    }

    /// The template with its baked sprites left out: this cache holds no sprite files, and the
    /// tests look at the sprite names the views set.
    static std::string WithoutSprites(const std::string& text) {
        nlohmann::json tpl = nlohmann::json::parse(text);
        auto strip = [](auto& self, nlohmann::json& object) -> void {
            for (auto& component : object["components"]) component.erase("sprite");
            if (object.contains("children"))
                for (auto& child : object["children"]) self(self, child);
        };
        for (auto& object : tpl["objects"]) strip(strip, object);
        return tpl.dump();
    }
    /// A catalogue of `rows` (three-to-one table rows) for the reward choice.
    void Catalogue(const std::string& rows) {
        fw::DataTableComponent::RegisterRowType<Korvane::DRThreeToOne>("Korvane.DRThreeToOne");
        std::string error;
        ASSERT_TRUE(tables->CreateDataTable<Korvane::DRThreeToOne>()->ParseData(rows, {}, error)) << error;
        choice->Init();
    }
    /// A woken wrapper whose local provider answers every video with `mode`.
    Korvane::SDKWrapper* Ads(pkg::AdsMode mode) {
        Korvane::SDKWrapper::UseLocalProviders(mode, {});
        eng::GameObject* object = eng::GameObject::Create("SDKWrapper");
        auto* wrapper = object->AddComponent<Korvane::SDKWrapper>();
        Step(2);
        return wrapper;
    }

    fw::SettingComponent* settings = nullptr;
    fw::DataTableComponent* tables = nullptr;
    fw::LocalizationComponent* texts = nullptr;
    Korvane::PlayerMoneyComponent* money = nullptr;
    Korvane::BasePropertyLevelUpComponent* upgrades = nullptr;
    Korvane::ThreeToOneComponent* choice = nullptr;
    int preStartContinues = 0;
    int chooseContinues = 0;
};

}  // namespace KorvaneUiTest
