// The player's car from its real template on the launch scene: the show reaches the scene's
// entity manager, the model is built, and the car stands on the ground on the units' layer.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/app/Engine.h"
#include "engine/assets/ModelRenderer.h"
#include "engine/core/Layers.h"
#include "engine/core/LoadReport.h"
#include "framework/datatable/DataTable.h"
#include "framework/datatable/DataTableComponent.h"
#include "framework/entity/EntityComponent.h"
#include "game/core/GameEntry.h"
#include "game/data/DREntity.h"
#include "game/entity/EntityExtension.h"
#include "game/flow/GameBoot.h"
#include "game/services/SDKWrapper.h"
#include "game/units/PlayerChariot.h"
#include "packages/sdk/AdsMode.h"

namespace KorvaneTest {
namespace {

using namespace Korvane;

TEST(LaunchScene, PlayerCarShowsFromItsTemplate) {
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

    for (int typeId : {10001, 10012}) {
        auto data = std::make_shared<PlayerChariotData>(EntityExtension::GenerateSerialId(), typeId);
        data->SetName("Player Chariot");
        data->SetPosition({1.f, 5.f, 2.f});
        EntityExtension::ShowPlayerChariot(data);
        PlayerChariot* car = nullptr;
        for (int i = 0; i < 120 && !car; ++i) {
            engine->Step(1 / 60.f);
            car = dynamic_cast<PlayerChariot*>(EntityExtension::GetGameEntity(data->Id()));
        }
        ASSERT_NE(car, nullptr) << typeId;
        EXPECT_EQ(GameEntry::Entity()->GetEntity(data->Id())->GroupName(), "Chariot");
        EXPECT_EQ(car->GetGameObject().GetName(), "Chariot (" + std::to_string(data->Id()) + ")");
        EXPECT_EQ(car->GetGameObject().GetLayer(), eng::Layers::Index("Targetable Object"));
        EXPECT_EQ(car->GetGameObject().GetTag(), "Player");
        EXPECT_NEAR(car->GetTransform().GetLocalPosition().y, 0.f, 1e-4f);
        auto* model = car->GetGameObject().GetComponent<eng::ModelRenderer>();
        ASSERT_NE(model, nullptr);
        EXPECT_NE(model->GetBuilt(), nullptr);
        EXPECT_NE(car->hpbarPoint(), nullptr);
        EXPECT_EQ(car->GetData()->HP(), car->GetData()->MaxHP());
        EXPECT_GT(car->GetData()->MaxHP(), 0);
    }
}

}  // namespace
}  // namespace KorvaneTest
