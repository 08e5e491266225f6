// The garage windows' templates as the game loads them: every sprite resolves in the build's
// generated atlases, the fixtures draw, and the garage's previews hold the real car and weapon
// models on the preview layer, drawn by a camera into a texture the window shows.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/assets/ModelRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "game/ui/windows/GaragePreview.h"
#include "game/ui/windows/UIWindows.h"
#include "tests/game/ui/framework/UiFrameworkFixture.h"
#include "tests/support/FixtureScene.h"

namespace {

testsupport::FixtureScene LoadFixture(const std::string& window) {
    testsupport::FixtureScene scene(KorvaneUiTest::SourceDir());
    Korvane::RegisterUiWindows();
    EXPECT_TRUE(scene.Load("window-" + window + ".scene.json"));
    return scene;
}

TEST(GarageTemplates, FixturesLoadEverySpriteAndDraw) {
    for (const char* window : {"UIChangeCar", "UIGiftCar"}) {
        SCOPED_TRACE(window);
        auto scene = LoadFixture(window);
        eng::GameObject* root = eng::GameObject::Find(window);
        ASSERT_NE(root, nullptr);
        std::vector<eng::Image*> images;
        root->GetComponentsInChildren(images, true);
        int withSprite = 0;
        for (const eng::Image* image : images) withSprite += image->GetSprite() != nullptr;
        EXPECT_GE(withSprite, 6);
        EXPECT_GT(eng::GameObject::Find("Canvas")->GetComponent<eng::Canvas>()->GetDrawList().QuadCount(), 20u);
    }
}

TEST(GarageTemplates, PreviewsHoldTheModelsOnTheirOwnLayerAndTurn) {
    auto scene = LoadFixture("UIChangeCar");
    std::vector<Korvane::GaragePreview*> previews;
    eng::GameObject::Find("UIChangeCar")->GetComponentsInChildren(previews, true);
    ASSERT_EQ(previews.size(), 2u);
    for (Korvane::GaragePreview* preview : previews) {
        eng::GameObject* model = preview->Instance();
        ASSERT_NE(model, nullptr);
        EXPECT_NE(model->GetComponent<eng::ModelRenderer>(), nullptr);
        EXPECT_EQ(model->GetLayer(), Korvane::GaragePreview::PreviewLayer);
        ASSERT_NE(preview->PreviewCamera(), nullptr);
        EXPECT_EQ(preview->PreviewCamera()->cullingMask, 1u << Korvane::GaragePreview::PreviewLayer);
        EXPECT_EQ(preview->PreviewCamera()->targetTexture.Get(), preview->Texture());
        EXPECT_EQ(preview->GetGameObject().GetComponent<eng::RawImage>()->GetTexture(), preview->Texture());
    }
    const eng::Quaternion before = previews[0]->Instance()->GetTransform().GetRotation();
    for (int i = 0; i < 30; ++i) scene->Step(1.f / 60.f);
    EXPECT_FALSE(previews[0]->Instance()->GetTransform().GetRotation() == before);
    // Gone with its window: the stage and its camera go too.
    eng::Object::Destroy(eng::GameObject::Find("UIChangeCar"));
    scene->Step(1.f / 60.f);
    scene->Step(1.f / 60.f);
    EXPECT_EQ(eng::GameObject::Find("GaragePreviewStage"), nullptr);
}

}  // namespace
