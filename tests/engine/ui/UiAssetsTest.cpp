/*
 * Feeds in-memory PNG, atlas, font and scene files through the engine's loaders and checks both
 * the objects that come out and the errors that get reported. The fixture wires a memory source
 * into an asset cache; a test adds text or bytes to the source, loads by path through the cache,
 * then reads the result or the load report. A failed load shows up as a null pointer plus a
 * message that names the requested file. The last test goes further: it loads a scene, updates the
 * canvases and compares laid-out corners with hand-computed numbers.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/assets/AssetCache.h"
#include "engine/assets/MemoryAssetSource.h"
#include "engine/core/LoadReport.h"
#include "engine/ui/Font.h"
#include "engine/ui/PngImage.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/UiComponents.h"

namespace {

// A 4×2 sheet: the bottom-left pixel red, the top-left one green.
std::string SheetPng() {
    // The two marked pixels sit one above the other in column 0, so a decoder that flipped the
    // rows would swap red and green and fail the pixel checks.
    eng::Texture2D t(4, 2, eng::Color::Black(), "Sheet");
    t.SetPixel(0, 0, eng::Color::Red());
    t.SetPixel(0, 1, eng::Color::Green());
    return eng::PngImage::Encode(t);
}

class UiAssets : public ::testing::Test {
protected:
    // The cache is built from the source, which works because members are constructed in
    // declaration order: `source` has to stay declared above `cache`.
    UiAssets() : cache(source) {
        eng::RegisterUiAssetLoaders(cache);
        // The sheet lies in the same folder as the atlas files added later, so their bare
        // "Sheet.png" resolves to it.
        source.Add("UI/UISprites/UIAtlas/Sheet.png", SheetPng());
        report.SetLogging(false);
    }
    eng::MemoryAssetSource source;
    eng::AssetCache cache;
    eng::LoadReport report;
};

}  // namespace

TEST_F(UiAssets, PngRowsAreStoredBottomUp) {
    std::string error;
    auto texture = eng::PngImage::Decode("Sheet", SheetPng(), error);
    ASSERT_NE(texture, nullptr) << error;
    EXPECT_EQ(texture->Width(), 4);
    EXPECT_EQ(texture->GetPixel(0, 0), eng::Color::Red());  // bottom-left
    EXPECT_EQ(texture->GetPixel(0, 1), eng::Color::Green());
    EXPECT_EQ(eng::PngImage::Decode("Broken", "not a png", error), nullptr);
    EXPECT_NE(error.find("cannot decode image"), std::string::npos);
}

TEST_F(UiAssets, AtlasNamesSpritesAndReportsBadEntries) {
    // The sheet is 4 wide and 2 high, so x 2 plus width 2 ends exactly on the right edge: a
    // rectangle may touch the border of the texture.
    source.Add("UI/UISprites/UIAtlas/UIAtlas.atlas.json",
               R"({"texture": "Sheet.png", "sprites": [{"name": "Money.png", "rect": [2, 0, 2, 2], "border": [1, 0, 0, 0]}]})");
    auto* atlas = cache.LoadNow<eng::SpriteAtlas>("UI/UISprites/UIAtlas/UIAtlas.atlas.json", &report);
    ASSERT_NE(atlas, nullptr) << report.ToString();
    const eng::Sprite* money = atlas->GetSprite("Money.png");
    ASSERT_NE(money, nullptr);
    EXPECT_EQ(money->rect, (eng::Rect{2, 0, 2, 2}));
    // The sprite refers to the atlas's own texture rather than to a second copy of the sheet.
    EXPECT_EQ(money->texture.Get(), atlas->GetTexture());
    eng::Vector4 border;
    ASSERT_TRUE(eng::SpriteAtlas::FindBorder(*money, border));
    EXPECT_EQ(border.x, 1.f);
    EXPECT_EQ(atlas->GetSprite("Shield.png"), nullptr);

    struct Bad {
        const char* text;
        const char* expect;
    };
    // The cases cover malformed JSON, a missing sheet, a rectangle reaching x 9 on a sheet 4 wide,
    // and an entry without a name. Messages about an entry carry its index, as in sprites[0].
    for (const Bad& bad : {Bad{"{", "not a JSON object"},
                           Bad{R"({"texture": "Missing.png", "sprites": []})", "Missing.png"},
                           Bad{R"({"texture": "Sheet.png", "sprites": [{"name": "A", "rect": [0, 0, 9, 1]}]})", "sprites[0]: \"rect\" lies outside"},
                           Bad{R"({"texture": "Sheet.png", "sprites": [{"rect": [0, 0, 1, 1]}]})", "sprites[0]: needs a \"name\""}}) {
        // The same path is overwritten on each pass, so a failed load must not stick in the cache:
        // the next request has to read the new text, or the expected message would not match.
        source.Add("UI/UISprites/UIAtlas/Bad.atlas.json", bad.text);
        // A fresh report per case keeps Messages()[0] tied to the case at hand.
        eng::LoadReport r;
        r.SetLogging(false);
        EXPECT_EQ(cache.LoadNow<eng::SpriteAtlas>("UI/UISprites/UIAtlas/Bad.atlas.json", &r), nullptr);
        ASSERT_TRUE(r.HasErrors());
        EXPECT_EQ(r.Messages()[0].file, "UI/UISprites/UIAtlas/Bad.atlas.json");
        EXPECT_NE(r.Messages()[0].text.find(bad.expect), std::string::npos) << r.ToString();
    }
}

TEST_F(UiAssets, UnreadableSheetsAndFontsAreReported) {
    source.Add("UI/Broken.png", "not a png");
    // This atlas is valid JSON; its load fails because the sheet it names cannot be decoded.
    source.Add("UI/Broken.atlas.json", R"({"texture": "Broken.png", "sprites": []})");
    EXPECT_EQ(cache.LoadNow<eng::SpriteAtlas>("UI/Broken.atlas.json", &report), nullptr);
    source.Add("Fonts/MainFont.ttf", "not a font");
    EXPECT_EQ(cache.LoadNow<eng::Font>("Fonts/MainFont.ttf", &report), nullptr);
    // One error per failed load: the broken sheet is not counted once for itself and again for its
    // atlas.
    ASSERT_EQ(report.ErrorCount(), 2u);
    EXPECT_EQ(report.Messages()[0].file, "UI/Broken.atlas.json");
    // The error is filed under the atlas that was asked for, while its text gives the sheet's full
    // path, resolved from the bare "Broken.png".
    EXPECT_NE(report.Messages()[0].text.find("'UI/Broken.png': cannot decode image"), std::string::npos);
    EXPECT_EQ(report.Messages()[1].file, "Fonts/MainFont.ttf");
}

#include "engine/assets/SceneLoader.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

// A UI tree authored as content: rectangles replace the transforms and the fields load.
TEST_F(UiAssets, SceneContentBuildsAWorkingCanvas) {
    // The scene names its components by type string, so the types have to be registered before the
    // loader meets them.
    eng::RegisterUiComponents(eng::ComponentRegistry::Instance());
    source.Add("Scenes/Ui.scene.json", R"({"format": "scene/1", "name": "Ui", "objects": [
        {"id": 1, "name": "Canvas", "components": [
            {"type": "RectTransform"}, {"type": "Canvas", "sortingOrder": 3}, {"type": "GraphicRaycaster"}],
         "children": [
            {"id": 2, "name": "Start", "components": [
                {"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0],
                 "sizeDelta": [400, 120], "anchoredPosition": [0, 100]},
                {"type": "Image", "color": "#336699", "imageType": "Filled"},
                {"type": "Button", "interactable": false}]},
            {"id": 3, "name": "Icon", "components": [{"type": "RectTransform"}, {"type": "Image", "fillAmount": 0.5}]}]}]})");
    eng::World world;
    eng::Scene* scene = eng::SceneLoader(world, cache).Load("Scenes/Ui.scene.json", &report);
    ASSERT_NE(scene, nullptr) << report.ToString();
    EXPECT_FALSE(report.HasErrors()) << report.ToString();
    eng::GameObject* start = eng::GameObject::Find("Canvas/Start");
    ASSERT_NE(start, nullptr);
    auto* rt = dynamic_cast<eng::RectTransform*>(&start->GetTransform());
    ASSERT_NE(rt, nullptr);
    // Lays out the canvases before the corners are read.
    eng::UiSystem::Of(world).UpdateCanvases();
    eng::Vector3 corners[4];
    rt->GetWorldCorners(corners);
    // The anchor sits at half of a 1080 wide screen, 540, and the centred pivot moves the left
    // edge back by half the width: 540 - 200 = 340. Vertically, anchor and pivot are both 0, so
    // the bottom edge is the anchored offset, 100.
    EXPECT_NEAR(corners[0].x, 340.f, 1e-3f);
    EXPECT_NEAR(corners[0].y, 100.f, 1e-3f);
    EXPECT_EQ(start->GetComponent<eng::Image>()->GetColor(), eng::Color::FromBytes(0x33, 0x66, 0x99));
    EXPECT_EQ(eng::GameObject::Find("Canvas/Icon")->GetComponent<eng::Image>()->GetFillAmount(), 0.5f);
    EXPECT_EQ(eng::GameObject::Find("Canvas")->GetComponent<eng::Canvas>()->sortingOrder, 3);
    EXPECT_EQ(start->GetComponent<eng::Image>()->GetType(), eng::Image::Type::Filled);
    EXPECT_FALSE(start->GetComponent<eng::Button>()->GetInteractable());
}
