// The enemy car templates: the driven cars carry their navigation agent and movement controller
// on the car's own object, read without a complaint; the fixed turret carries neither.

#include <gtest/gtest.h>

#include <string>

#include "engine/assets/AssetCache.h"
#include "engine/assets/ModelAssets.h"
#include "engine/assets/OverlayAssetSource.h"
#include "engine/assets/Template.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/LoadReport.h"
#include "engine/core/RenderComponents.h"
#include "engine/core/World.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavigationComponents.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderAssetLoaders.h"
#include "framework/entity/EntityComponent.h"
#include "game/ai/NPCController.h"
#include "game/ai/RegisterAiComponents.h"
#include "game/entity/EntityExtension.h"

namespace KorvaneTest {
namespace {

using namespace Korvane;

TEST(EnemyCarTemplates, DrivenCarsCarryTheirAgentAndControllerAndTheTurretNone) {
    eng::ComponentRegistry& registry = eng::ComponentRegistry::Instance();
    eng::RegisterCoreComponents(registry);
    eng::RegisterPhysicsComponents(registry);
    eng::RegisterRenderComponents(registry);
    eng::RegisterNavigationComponents(registry);
    fw::RegisterEntityComponents(registry);
    RegisterGameEntityComponents(registry);
    RegisterAiComponents(registry);
    eng::OverlayAssetSource content;
    content.AddFolder(KORVANE_SOURCE_CONTENT_DIR);
    content.AddFolder(KORVANE_GENERATED_CONTENT_DIR);
    eng::AssetCache cache(content);
    eng::RegisterRenderAssetLoaders(cache);
    eng::RegisterModelAssets(registry, cache);
    eng::World world;

    struct Case {
        const char* name;
        bool driven;
    };
    for (const Case& c : {Case{"Raider", true}, Case{"Brute", true}, Case{"CommandTruck", true},
                          Case{"Vortran", true}, Case{"Turret", false}}) {
        SCOPED_TRACE(c.name);
        eng::LoadReport report;
        const auto* tmpl = cache.LoadNow<eng::Template>(
            std::string("Assets/GameMain/Sources/Entities/Chariot/") + c.name + ".tmpl.json", &report);
        ASSERT_NE(tmpl, nullptr) << report.ToString();
        eng::GameObject* car = tmpl->Instantiate(nullptr, &report);
        ASSERT_NE(car, nullptr) << report.ToString();
        EXPECT_TRUE(report.ToString().empty()) << report.ToString();
        auto* controller = car->GetComponent<NPCController>();
        auto* agent = car->GetComponent<eng::NavAgent>();
        EXPECT_EQ(controller != nullptr, c.driven);
        EXPECT_EQ(agent != nullptr, c.driven);
        if (!c.driven) continue;
        EXPECT_EQ(controller->Agent(), agent);
        EXPECT_FALSE(agent->rotateTransform) << "the controller turns the car";
        EXPECT_FALSE(agent->IsEnabled()) << "off until the car is shown";
        EXPECT_GT(agent->radius, 0.9f);
        EXPECT_EQ(agent->areaMask & 1, 1);
    }
}

}  // namespace
}  // namespace KorvaneTest
