// Scenes create and configure animation components by name.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/animation/AnimationComponents.h"
#include "engine/animation/Animator.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/LoadReport.h"
#include "engine/core/ReadContext.h"

namespace {

// Registers the animation components in the shared registry, then creates an Animator and a
// ClipPlayer by name and sets Animator fields from JSON through the registry's field readers.
// Registration has to come first, since the lookups by name depend on it. Problems met while
// reading would land in the report, which is checked last.
TEST(AnimationComponents, AreCreatedAndReadByName) {
    auto& registry = eng::ComponentRegistry::Instance();
    eng::RegisterAnimationComponents(registry);
    eng::LoadReport report;
    eng::ReadContext ctx("Unit.tmpl.json", report);

    auto animator = registry.Create("Animator");
    ASSERT_TRUE(dynamic_cast<eng::Animator*>(animator.get()));
    const eng::ComponentType* type = registry.Find("Animator");
    EXPECT_TRUE(type->FindField("speed")->read(animator.get(), nlohmann::json(0.5), ctx));
    EXPECT_TRUE(type->FindField("applyRootMotion")->read(animator.get(), nlohmann::json(true), ctx));
    // The controller field, like clips below, is only looked up and not read, so this test needs
    // no asset.
    EXPECT_TRUE(type->FindField("controller"));
    EXPECT_FLOAT_EQ(static_cast<const eng::Animator&>(*animator).speed, 0.5f);
    EXPECT_TRUE(static_cast<const eng::Animator&>(*animator).applyRootMotion);

    auto player = registry.Create("ClipPlayer");
    ASSERT_TRUE(dynamic_cast<eng::ClipPlayer*>(player.get()));
    EXPECT_TRUE(registry.Find("ClipPlayer")->FindField("clips"));
    EXPECT_FALSE(report.HasErrors()) << report.ToString();
}

}  // namespace
