// The real content: the launch scene's HP-bar component starts with its templates, and every
// effect, pickup and key type the tables name shows from its template.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/assets/ModelRenderer.h"
#include "engine/core/LoadReport.h"
#include "engine/core/ParticleSystem.h"
#include "framework/datatable/DataTable.h"
#include "framework/datatable/DataTableComponent.h"
#include "framework/entity/EntityComponent.h"
#include "framework/event/EventComponent.h"
#include "framework/event/ShowEntityFailureEventArgs.h"
#include "framework/event/ShowEntitySuccessEventArgs.h"
#include "game/core/GameEntry.h"
#include "game/data/DREntity.h"
#include "game/entity/EntityExtension.h"
#include "game/flow/GameBoot.h"
#include "game/presentation/HPBarComponent.h"
#include "game/progress/ItemComponent.h"
#include "game/services/SDKWrapper.h"
#include "game/units/Effect.h"
#include "game/units/Key.h"
#include "game/units/RewardObject.h"
#include "packages/sdk/AdsMode.h"

namespace KorvaneTest {
namespace {

using namespace Korvane;

// Boots the whole game headless from the source content, waits for the entity table, requests a
// show for the rows in the effect, pickup and key id ranges, then steps on and looks for the
// results. Pickups and keys get ids computed from their type, so the last loops can find them
// again: pickup 80101 becomes -81101 and key 90001 becomes -92001. The two id ranges cannot meet,
// since pickups end at -90999. Effects are checked through the failure event alone.
TEST(PickupContent, EveryEffectPickupAndKeyShowsFromItsTemplate) {
    eng::EngineConfig config;
    config.contentRoot = KORVANE_SOURCE_CONTENT_DIR;
    config.seed = 1;
    std::unique_ptr<eng::Engine> engine = eng::Engine::CreateHeadless(config);
    SDKWrapper::UseLocalProviders(pkg::AdsMode::Complete, {});
    eng::LoadReport report;
    std::string error;
    ASSERT_TRUE(GameBoot::Boot(*engine, {}, report, error)) << error << report.ToString();
    auto entityTable = [] {
        const fw::DataTableComponent* tables = GameEntry::DataTable();
        return tables ? tables->GetDataTable<DREntity>() : nullptr;
    };
    // The table may be absent or empty right after boot, so this steps up to 600 frames, ten
    // seconds of game time, and stops at the first row.
    for (int i = 0; i < 600 && !(entityTable() && entityTable()->Count() > 0); ++i) engine->Step(1 / 60.f);
    ASSERT_NE(entityTable(), nullptr);
    ASSERT_NE(GameEntry::HPBar(), nullptr);
    ASSERT_NE(GameEntry::HPBar()->m_HPBarItemTemplate.Get(), nullptr);
    ASSERT_NE(GameEntry::HPBar()->m_HPBarItemTemplate->GetComponent<HPBarItem>(), nullptr);
    ASSERT_NE(GameEntry::ItemComponent(), nullptr);
    // Rebuilds the reward rows from the loaded tables before TryGetReward needs them.
    GameEntry::ItemComponent()->Init();
    EXPECT_FALSE(GameEntry::ItemComponent()->RewardItems_CanDrop.empty());

    std::vector<std::string> failures;
    // A failed show is reported by event, so the handler must be subscribed before the first show
    // request below.
    GameEntry::Event()->Subscribe(
        fw::ShowEntityFailureEventArgs::EventId, fw::EventHandler([&](eng::Object*, const fw::EventArgs& e) {
            failures.push_back(static_cast<const fw::ShowEntityFailureEventArgs&>(e).entityAssetName);
        }));
    std::vector<int> effects, rewards, keys;
    for (const DREntity* row : entityTable()->GetAllDataRows()) {
        if (row->Id() >= 70000 && row->Id() < 80000) effects.push_back(row->Id());
        if (row->Id() >= 80000 && row->Id() < 90000) rewards.push_back(row->Id());
        // Keys start at 90001 and have no upper bound, so a later row above that is shown as a key
        // too. 90000 falls in none of the ranges; TemplatesTest checks it as the laser.
        if (row->Id() >= 90001) keys.push_back(row->Id());
    }
    // Pins the number of effect rows: adding or removing one means changing this 12.
    EXPECT_EQ(effects.size(), 12u);
    for (int type : effects) EntityExtension::ShowEffect(std::make_shared<EffectData>(EntityExtension::GenerateSerialId(), type));
    for (int type : rewards) GameEntry::ItemComponent()->TryGetReward(type, {}, eng::Quaternion::Identity(), -1000 - type);
    for (int type : keys) EntityExtension::ShowKey(std::make_shared<KeyData>(-2000 - type, type));
    for (int i = 0; i < 60; ++i) engine->Step(1 / 60.f);
    // The streamed part is evaluated on failure alone, so front() is not called on an empty list.
    EXPECT_TRUE(failures.empty()) << failures.front();
    for (int type : rewards) {
        auto* pickup = dynamic_cast<RewardObject*>(EntityExtension::GetGameEntity(-1000 - type));
        ASSERT_NE(pickup, nullptr) << type;
        EXPECT_NE(pickup->GetGameObject().GetComponentInChildren<eng::ModelRenderer>(), nullptr);
        // An unknown reward id or an unreadable amount gives 0, so a positive number proves that
        // the pickup's reward row was found and parsed.
        EXPECT_GT(pickup->Data()->RewardItem.itemNum, 0.f) << type;
    }
    for (int type : keys) {
        auto* key = dynamic_cast<Key*>(EntityExtension::GetGameEntity(-2000 - type));
        ASSERT_NE(key, nullptr) << type;
        EXPECT_NE(key->GetGameObject().GetComponentInChildren<eng::ModelRenderer>(), nullptr);
    }
}

}  // namespace
}  // namespace KorvaneTest
