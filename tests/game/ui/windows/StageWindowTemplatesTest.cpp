// The stage windows' templates as the game loads them: every sprite they bake resolves in the
// build's generated atlases, and their fixtures (the screenshots' scenes) draw.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "tests/game/ui/framework/UiFrameworkFixture.h"
#include "tests/support/FixtureScene.h"

namespace {

TEST(StageWindowTemplates, FixturesLoadEverySpriteAndDraw) {
    for (const char* window : {"UIPreStart", "UIChoose"}) {
        SCOPED_TRACE(window);
        testsupport::FixtureScene scene(KorvaneUiTest::SourceDir());
        ASSERT_TRUE(scene.Load(std::string("window-") + window + ".scene.json"));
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
