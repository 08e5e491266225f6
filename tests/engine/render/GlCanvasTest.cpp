/*
 * Draws user interface canvases with the GL renderer and reads the screen back to see that images,
 * text, masks, group alpha and textures come out in the right place and colour. The fixture adds a
 * camera to the shared GL scene; a test then builds a canvas with boxes measured in canvas units,
 * draws a frame and samples pixels, often through a helper that turns canvas offsets into pixel
 * positions. The last test counts allocations over several frames instead of looking at the
 * picture.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/core/Sprite.h"
#include "engine/core/Texture2D.h"
#include "engine/core/WorldText.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/FontEngine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/engine/render/GlTestScene.h"
#include "tests/support/AllocCounter.h"

using namespace eng;
using rendertest::Rgba;

namespace {

const Color kClear = Color::FromBytes(20, 40, 160);

// Compares red, green and blue as bytes and leaves alpha out. The tolerance is per channel and
// inclusive, so 2 accepts a channel that is off by two.
bool Near(Rgba p, Color c, int tolerance) {
    const auto b = c.ToBytes();
    return std::abs(p.r - b[0]) <= tolerance && std::abs(p.g - b[1]) <= tolerance &&
           std::abs(p.b - b[2]) <= tolerance;
}

// The 160×240 test screen with canvases authored for 320×480: one canvas unit is half a pixel,
// so every test also checks the scaler's output reaches the right pixels.
class GlCanvas : public rendertest::GlTestScene {
protected:
    void SetUp() override {
        GlTestScene::SetUp();
        // A skip or a failed assertion in the base SetUp only returns from that function, so
        // control still comes back here. Without this check the camera would be added with no
        // world set up.
        if (IsSkipped() || HasFatalFailure()) return;
        camera = AddCamera({0, 0, -4}, {0, 0, 0}, kClear);
    }

    // The canvas needs its RectTransform, and the scaler maps 320 by 480 units to the 160 by 240
    // screen, a factor of 0.5. Modes other than overlay are also given the fixture's camera.
    Canvas* MakeCanvas(CanvasRenderMode mode = CanvasRenderMode::ScreenSpaceOverlay) {
        GameObject* go = GameObject::Create("Canvas");
        go->AddComponent<RectTransform>();
        auto* canvas = go->AddComponent<Canvas>();
        canvas->renderMode = mode;
        if (mode != CanvasRenderMode::ScreenSpaceOverlay) canvas->worldCamera = camera;
        go->AddComponent<CanvasScaler>()->referenceResolution = {320.f, 480.f};
        return canvas;
    }
    /// A centred box of `size` canvas units, `offset` from the parent's centre.
    static RectTransform* Box(const char* name, Transform& parent, Vector2 size, Vector2 offset = {}) {
        auto* rt = GameObject::Create(name, &parent)->AddComponent<RectTransform>();
        // Both anchors and the pivot sit at 0.5, so the size is absolute and the offset moves the
        // centre, whatever the size of the parent.
        rt->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, size, offset);
        return rt;
    }
    static Image* AddImage(Transform& parent, Vector2 size, Color color, Vector2 offset = {}) {
        auto* image = Box("Image", parent, size, offset)->GetGameObject().AddComponent<Image>();
        image->SetColor(color);
        return image;
    }
    // Screen pixel at canvas offset (x, y) from the centre (canvas y up, image rows down).
    Rgba At(float x, float y) const {
        return Pixel(kWidth / 2 + static_cast<int>(x * 0.5f), kHeight / 2 - 1 - static_cast<int>(y * 0.5f));
    }

    Camera* camera = nullptr;
};

}  // namespace

TEST_F(GlCanvas, OverlayImageDrawsOverTheSceneWhereItIsAndNowhereElse) {
    AddShape(PrimitiveType::Cube, {0, 0, 0}, NewMaterial(ShaderKind::Unlit, Color::Green()));
    Canvas* canvas = MakeCanvas();
    // The image reaches 10 pixels from the centre, while the cube, whose front face is 3.5 units
    // away, reaches about 30. The samples at 48 units are 24 pixels out: past the image but still
    // on the cube.
    AddImage(canvas->GetTransform(), {40, 40}, Color::Red());
    Frame();
    EXPECT_TRUE(Near(At(0, 0), Color::Red(), 2)) << At(0, 0);
    // Just outside the 20×20 pixel image: the green cube shows through, and far off the sky.
    EXPECT_TRUE(Near(At(0, 48), Color::Green(), 2)) << At(0, 48);
    EXPECT_TRUE(Near(At(48, 0), Color::Green(), 2)) << At(48, 0);
    EXPECT_TRUE(Near(Pixel(1, 1), kClear, 2)) << Pixel(1, 1);
    EXPECT_GE(renderer->Stats().uiBatches, 1);
}

TEST_F(GlCanvas, ImageAnchoredToTheBottomEdgeCoversTheBottomRows) {
    Canvas* canvas = MakeCanvas();
    auto* bar = GameObject::Create("Bar", &canvas->GetTransform())->AddComponent<RectTransform>();
    // The anchors span the parent from left to right, so a width of 0 means no change to the
    // parent's width. With the pivot on the bottom edge the 40 units grow upward from it.
    bar->Set({0.f, 0.f}, {1.f, 0.f}, {0.5f, 0.f}, {0.f, 40.f}, {});  // full width, 20 px tall
    bar->GetGameObject().AddComponent<Image>()->SetColor(Color::Yellow());
    Frame();
    EXPECT_TRUE(Near(Pixel(0, kHeight - 1), Color::Yellow(), 2)) << Pixel(0, kHeight - 1);
    // The bar fills rows 220 to 239, so kHeight - 20 is its top row and kHeight - 21 the first row
    // that must stay clear.
    EXPECT_TRUE(Near(Pixel(kWidth - 1, kHeight - 20), Color::Yellow(), 2)) << Pixel(kWidth - 1, kHeight - 20);
    EXPECT_TRUE(Near(Pixel(kWidth / 2, kHeight - 21), kClear, 2)) << Pixel(kWidth / 2, kHeight - 21);
}

TEST_F(GlCanvas, TextDrawsGlyphPixelsInsideItsRectOnly) {
    // The font engine is looked up by world and the fixture makes a new world for each test, so
    // the fonts are loaded here again.
    FontEngine::Of(*world).LoadSystemFonts();
    if (!std::filesystem::exists(FontEngine::kLatinFont)) GTEST_SKIP() << "no " << FontEngine::kLatinFont;
    Canvas* canvas = MakeCanvas();
    auto* text = Box("Label", canvas->GetTransform(), {200, 80})->GetGameObject().AddComponent<Text>();
    text->SetText("Korvane");
    text->SetFontSize(40);
    text->SetColor(Color::White());
    Frame();
    int inside = 0, bright = 0, outside = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            // The label's 200 by 80 units are 100 by 40 pixels around the centre: columns 30 to
            // 129 and rows 100 to 139.
            const bool in =
                x >= kWidth / 2 - 50 && x < kWidth / 2 + 50 && y >= kHeight / 2 - 20 && y < kHeight / 2 + 20;
            // Any pixel that differs from the clear colour counts as ink, so even a faint glyph
            // edge outside the rect fails the test.
            const bool ink = !Near(Pixel(x, y), kClear, 2);
            if (in) {
                inside += ink;
                // The clear colour has little red and green, so a half covered edge pixel reaches
                // only about 138 and 148 and is not counted.
                bright += Pixel(x, y).r > 240 && Pixel(x, y).g > 240;  // fully covered, crisp pixels
            } else {
                outside += ink;
            }
        }
    EXPECT_GT(inside, 150);
    EXPECT_GT(bright, 30) << "glyph cores should reach the text colour";
    EXPECT_EQ(outside, 0);
}

TEST_F(GlCanvas, RectMaskCutsItsChildrenToItsRectangle) {
    Canvas* canvas = MakeCanvas();
    RectTransform* mask = Box("Mask", canvas->GetTransform(), {60, 60});
    mask->GetGameObject().AddComponent<RectMask>();
    // The child covers 120 units each way from the centre, so without the mask all the points
    // sampled below would be red. The mask reaches 30 units: 26 is just inside it and 40 is
    // outside.
    AddImage(*mask, {240, 240}, Color::Red());
    Frame();
    EXPECT_TRUE(Near(At(0, 0), Color::Red(), 2)) << At(0, 0);
    EXPECT_TRUE(Near(At(26, 26), Color::Red(), 2)) << At(26, 26);
    for (auto [x, y] : {std::pair{40.f, 0.f}, {-40.f, 0.f}, {0.f, 40.f}, {0.f, -40.f}, {100.f, 100.f}})
        EXPECT_TRUE(Near(At(x, y), kClear, 2)) << x << "," << y << ": " << At(x, y);
}

TEST_F(GlCanvas, CanvasGroupAlphaBlendsWithTheSceneBehind) {
    // Pure blue behind pure red keeps the two layers in separate channels. At alpha 0.5 each gives
    // 255 * 0.5, about 128, and green stays near 0.
    camera->backgroundColor = Color::Blue();
    Canvas* canvas = MakeCanvas();
    Image* image = AddImage(canvas->GetTransform(), {80, 80}, Color::Red());
    image->GetGameObject().AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    Frame();
    const Rgba c = At(0, 0);
    EXPECT_NEAR(c.r, 128, 3) << c;
    EXPECT_NEAR(c.b, 128, 3) << c;
    EXPECT_LE(c.g, 2) << c;
}

TEST_F(GlCanvas, ImageTextureIsDrawnAndFollowsItsVersion) {
    Texture2D texture(4, 4, Color::Red());
    texture.filter = TextureFilter::Point;
    std::unique_ptr<Sprite> sprite = Sprite::Create(&texture, {0, 0, 4, 4}, {0.5f, 0.5f});
    Canvas* canvas = MakeCanvas();
    // A white image leaves the sprite's colours as they are, so the pixel read back is the
    // texture's own.
    Image* image = AddImage(canvas->GetTransform(), {80, 80}, Color::White());
    image->SetSprite(sprite.get());
    Frame();
    EXPECT_TRUE(Near(At(0, 0), Color::Red(), 2)) << At(0, 0);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) texture.SetPixel(x, y, Color::Green());
    // Nothing on the image or sprite is touched between the frames, so the new colour can reach
    // the screen only through the texture.
    texture.Apply();
    Frame();
    EXPECT_TRUE(Near(At(0, 0), Color::Green(), 2))
        << "the GPU copy follows the texture's version: " << At(0, 0);
}

// A camera canvas sits at its plane distance: scene geometry nearer than the plane covers it,
// geometry beyond it is covered by it. The cube's front face is 3.5 units from the camera.
TEST_F(GlCanvas, CameraCanvasIsDepthTestedAtItsPlaneDistance) {
    struct Case {
        float planeDistance;
        Color expected;
    };
    // The cube's face at 3.5 lies between the two distances: a plane at 2 is in front of it and
    // shows red, a plane at 10 is behind it and leaves the cube's green.
    const Case cases[] = {{2.f, Color::Red()}, {10.f, Color::Green()}};
    AddShape(PrimitiveType::Cube, {0, 0, 0}, NewMaterial(ShaderKind::Unlit, Color::Green()));
    Canvas* canvas = MakeCanvas(CanvasRenderMode::ScreenSpaceCamera);
    AddImage(canvas->GetTransform(), {40, 40}, Color::Red());
    // This image is 50 pixels right of the centre and 90 above it, well clear of the cube. It
    // shows that the canvas is still drawn at the far distance, where its red image is hidden, and
    // that its layout on screen does not shift with the plane.
    AddImage(canvas->GetTransform(), {40, 40}, Color::Yellow(), {100, 180});  // over open sky either way
    for (const Case& c : cases) {
        canvas->planeDistance = c.planeDistance;
        // The plane distance is a plain field, so the canvas is marked dirty by hand before the
        // next frame.
        canvas->SetDirty();
        Frame();
        EXPECT_TRUE(Near(At(0, 0), c.expected, 2)) << "plane " << c.planeDistance << ": " << At(0, 0);
        EXPECT_TRUE(Near(At(100, 180), Color::Yellow(), 2))
            << "plane " << c.planeDistance << ": " << At(100, 180);
    }
}

TEST_F(GlCanvas, OverlayDrawsAfterCameraCanvasesAndTheLaterCanvasWins) {
    Canvas* back = MakeCanvas(CanvasRenderMode::ScreenSpaceCamera);
    back->planeDistance = 1.f;
    AddImage(back->GetTransform(), {80, 80}, Color::Red());
    Canvas* front = MakeCanvas();
    // The green box reaches 10 pixels from the centre and the red one 20. The sample at 30 units
    // is 15 pixels out, where only the red one lies.
    AddImage(front->GetTransform(), {40, 40}, Color::Green());
    Frame();
    EXPECT_TRUE(Near(At(0, 0), Color::Green(), 2)) << At(0, 0);
    EXPECT_TRUE(Near(At(30, 30), Color::Red(), 2)) << At(30, 30);
}

TEST_F(GlCanvas, DrawingUiFramesAllocatesNothingOnceWarm) {
    if (!testsupport::AllocationCountingAvailable())
        GTEST_SKIP() << "allocation counting is off in this build";
    FontEngine::Of(*world).LoadSystemFonts();
    AddShape(PrimitiveType::Cube, {0, 0, 0}, NewMaterial(ShaderKind::Unlit, Color::Green()));
    Canvas* canvas = MakeCanvas();
    RectTransform* mask = Box("Mask", canvas->GetTransform(), {200, 200});
    mask->GetGameObject().AddComponent<RectMask>();
    AddImage(*mask, {300, 40}, Color::Red());
    auto* text =
        Box("Label", canvas->GetTransform(), {200, 80}, {0, 100})->GetGameObject().AddComponent<Text>();
    text->SetText("Korvane");
    Image* moving = AddImage(canvas->GetTransform(), {20, 20}, Color::White());
    GameObject::Create("Label")->AddComponent<WorldText>()->text = "Award";  // world labels share the atlas
    // The first frames may allocate while buffers grow and glyphs are prepared, so they run before
    // the counting starts.
    for (int i = 0; i < 5; ++i) world->Step(1.f / 60.f);
    testsupport::AllocationScope scope;
    for (int i = 0; i < 10; ++i) {
        // A change each frame: the canvas rebuilds and its lists are uploaded again.
        moving->GetRectTransform().SetAnchoredPosition({static_cast<float>(i), 0.f});
        // Steps the world directly: Frame() would also read the pixels back, and that work is not
        // part of what is counted.
        world->Step(1.f / 60.f);
    }
    EXPECT_EQ(scope.Count(), 0u);
}
