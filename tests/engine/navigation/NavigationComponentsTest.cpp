// Scenes create and configure navigation components by name.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/LoadReport.h"
#include "engine/core/ReadContext.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/navigation/NavigationComponents.h"

namespace {

TEST(NavigationComponents, AreCreatedAndReadByName) {
    auto& registry = eng::ComponentRegistry::Instance();
    // Find and Create look components up by their registered name, so registration has to come
    // first.
    eng::RegisterNavigationComponents(registry);
    eng::LoadReport report;
    eng::ReadContext ctx("Stage.scene.json", report);

    const eng::ComponentType* agentType = registry.Find("NavAgent");
    ASSERT_TRUE(agentType);
    auto agent = registry.Create("NavAgent");
    ASSERT_TRUE(dynamic_cast<eng::NavAgent*>(agent.get()));
    // Each value goes through the field's type-erased read function, the route by which JSON
    // reaches a component without its C++ type being known. The mask 9 is 1 + 8, so bits 0 and 3
    // are set.
    for (const auto& [field, value] : {std::pair{"areaMask", nlohmann::json(9)}, std::pair{"speed", nlohmann::json(2.5)},
                                       std::pair{"rotateTransform", nlohmann::json(false)}}) {
        const eng::FieldInfo* info = agentType->FindField(field);
        ASSERT_TRUE(info) << field;
        EXPECT_TRUE(info->read(agent.get(), value, ctx)) << field;
    }
    // The unchecked cast relies on the dynamic_cast asserted above.
    const auto& a = static_cast<const eng::NavAgent&>(*agent);
    EXPECT_EQ(a.areaMask, 9);
    EXPECT_FLOAT_EQ(a.speed, 2.5f);
    EXPECT_FALSE(a.rotateTransform);

    const eng::ComponentType* sourceType = registry.Find("NavMeshSource");
    ASSERT_TRUE(sourceType);
    auto source = registry.Create("NavMeshSource");
    // Array elements fill x, y and z in order, so 0.2 lands in size.y; the integer 4s are accepted
    // for float members.
    EXPECT_TRUE(sourceType->FindField("size")->read(source.get(), nlohmann::json::array({4, 0.2, 4}), ctx));
    EXPECT_FLOAT_EQ(static_cast<const eng::NavMeshSource&>(*source).size.y, 0.2f);
    EXPECT_FALSE(report.HasErrors()) << report.ToString();
}

}  // namespace
