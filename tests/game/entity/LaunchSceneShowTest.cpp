// The show path on the real launch scene: once preload has read the "Entity" table, a show
// operation finds the type's template name and reaches the scene's entity manager in the
// unit's group, and its outcome arrives as the framework's event.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/app/Engine.h"
#include "engine/core/LoadReport.h"
#include "framework/datatable/DataTable.h"
#include "framework/datatable/DataTableComponent.h"
#include "framework/entity/EntityComponent.h"
#include "framework/event/EventComponent.h"
#include "framework/event/ShowEntityFailureEventArgs.h"
#include "framework/event/ShowEntitySuccessEventArgs.h"
#include "game/core/GameEntry.h"
#include "game/data/DREntity.h"
#include "game/flow/GameBoot.h"
#include "game/services/SDKWrapper.h"
#include "packages/sdk/AdsMode.h"
#include "tests/game/entity/EntityFixture.h"

namespace KorvaneTest {
namespace {

TEST(LaunchScene, ShowOperationsReachTheScenesEntityManager) {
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
    for (int i = 0; i < 600 && !(entityTable() && entityTable()->Count() > 0); ++i) engine->Step(1 / 60.f);
    ASSERT_NE(entityTable(), nullptr);
    const DREntity* row = entityTable()->GetDataRow(10101);
    ASSERT_NE(row, nullptr);

    std::string outcome;
    GameEntry::Event()->Subscribe(
        fw::ShowEntitySuccessEventArgs::EventId,
        fw::EventHandler([&](eng::Object*, const fw::EventArgs&) { outcome = "shown"; }));
    GameEntry::Event()->Subscribe(
        fw::ShowEntityFailureEventArgs::EventId, fw::EventHandler([&](eng::Object*, const fw::EventArgs& e) {
            outcome = "failed: " +
                      std::string(static_cast<const fw::ShowEntityFailureEventArgs&>(e).entityAssetName);
        }));
    const int id = EntityExtension::GenerateSerialId();
    EXPECT_EQ(id, -1);
    EntityExtension::ShowEnemyChariot<Unit>(std::make_shared<UnitData>(id, 10101, CampType::Enemy, 70, 70));
    EXPECT_TRUE(GameEntry::Entity()->IsLoadingEntity(id));
    for (int i = 0; i < 120 && outcome.empty(); ++i) engine->Step(1 / 60.f);
    if (outcome == "shown") {
        EXPECT_EQ(GameEntry::Entity()->GetEntity(id)->GroupName(), "Chariot");
        EXPECT_NE(EntityExtension::GetGameEntity(id), nullptr);
    } else {
        // Until the unit templates exist: the manager was asked for the row's template.
        EXPECT_EQ(outcome, "failed: Assets/GameMain/Sources/Entities/" + row->AssetName() + ".tmpl.json");
    }
}

}  // namespace
}  // namespace KorvaneTest
