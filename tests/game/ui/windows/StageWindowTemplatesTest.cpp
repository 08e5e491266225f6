// The stage windows' templates as the game loads them: every sprite they bake resolves in the
// build's generated atlases, and their fixtures (the screenshots' scenes) draw.

#include <gtest/gtest.h>

#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/LoadReport.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "tests/game/ui/framework/UiFrameworkFixture.h"

namespace {

TEST(StageWindowTemplates, FixturesLoadEverySpriteAndDraw) {
    for (const char* window : {"UIPreStart", "UIChoose"}) {
        SCOPED_TRACE(window);
        eng::EngineConfig config;
        config.contentRoot = KorvaneUiTest::SourceDir() / "content";
        config.extraContentRoots.push_back(KorvaneUiTest::SourceDir() / "tests/fixtures");
        config.screenWidth = 540;
        config.screenHeight = 960;
        auto engine = eng::Engine::CreateHeadless(config);
        eng::LoadReport report;
        const std::string scene = std::string("window-") + window + ".scene.json";
        ASSERT_NE(engine->LoadScene(scene, report), nullptr) << report.ToString();
        EXPECT_FALSE(report.HasErrors()) << report.ToString();
        engine->Step(1.f / 60.f);
        eng::GameObject* root = eng::GameObject::Find(window);
        ASSERT_NE(root, nullptr);
        std::vector<eng::Image*> images;
        root->GetComponentsInChildren(images, true);
        int withSprite = 0;
        for (const eng::Image* image : images) withSprite += image->GetSprite() != nullptr;
        EXPECT_GE(withSprite, 10);
        EXPECT_GT(eng::GameObject::Find("Canvas")->GetComponent<eng::Canvas>()->GetDrawList().QuadCount(),
                  20u);
    }
}

}  // namespace
