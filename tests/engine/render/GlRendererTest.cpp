/*
 * Draws small 3D scenes with the GL renderer and checks the picture by sampling pixels: lighting,
 * shadows, blending, sky, world text and drawing into a texture. Each test places a camera, lights
 * and shapes through the fixture's helpers, steps one frame and compares colours at positions that
 * follow from the geometry. Lit surfaces are compared loosely, by ratio or by difference, while
 * clear colours must match within a few byte steps. Two tests look at other things: whether the
 * registry reports a drawn frame, and whether a warmed-up frame allocates.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "engine/core/RenderTexture.h"
#include "engine/core/WorldText.h"
#include "tests/engine/render/GlTestScene.h"
#include "tests/support/AllocCounter.h"

using namespace eng;
using rendertest::GlTestScene;
using rendertest::Rgba;

namespace {
const Color kClear = Color::FromBytes(20, 40, 160);

// Alpha is not compared; the three colour channels must each lie within the tolerance, which is in
// byte steps.
bool Near(Rgba p, Color c, int tolerance) {
    const auto b = c.ToBytes();
    return std::abs(p.r - b[0]) <= tolerance && std::abs(p.g - b[1]) <= tolerance && std::abs(p.b - b[2]) <= tolerance;
}
}  // namespace

TEST_F(GlTestScene, RedLitCubeShowsRedInTheMiddleAndTheClearColourInTheCorners) {
    AddCamera({0, 1.5f, -4}, {0, 0, 0}, kClear);
    AddLight({50, -30, 0});
    AddShape(PrimitiveType::Cube, {0, 0, 0}, NewMaterial(ShaderKind::Lit, Color::Red()));
    Frame();
    const Rgba centre = Pixel(kWidth / 2, kHeight / 2);
    // The exact shade depends on the light, so the test asks only for a clearly red pixel: bright
    // enough, and more than twice its green and its blue.
    EXPECT_GT(centre.r, 90) << centre;
    EXPECT_GT(centre.r, 2 * centre.g) << centre;
    EXPECT_GT(centre.r, 2 * centre.b) << centre;
    for (auto [x, y] : {std::pair{1, 1}, {kWidth - 2, 1}, {1, kHeight - 2}, {kWidth - 2, kHeight - 2}})
        EXPECT_TRUE(Near(Pixel(x, y), kClear, 3)) << x << "," << y << ": " << Pixel(x, y);
}

// Work that only feeds the picture asks the registry whether frames are drawn.
TEST_F(GlTestScene, TheRegistrySaysWhetherTheLastFrameWasDrawn) {
    AddCamera({0, 1.5f, -4}, {0, 0, 0}, kClear);
    EXPECT_FALSE(registry->Drawn());
    Frame();
    EXPECT_TRUE(registry->Drawn());
    world->GetSystem<RenderSystem>()->SetRenderer(nullptr);  // back to the null renderer
    // Frame() would read pixels through the fixture's renderer pointer, but the system has just
    // been given another renderer, so the world is stepped directly.
    world->Step(1.f / 60.f);
    EXPECT_FALSE(registry->Drawn());
}

TEST_F(GlTestScene, LitFacesFacingTheLightAreBrighterThanFacesAwayFromIt) {
    // The light comes from the camera's upper left: the cube's top is lit, its front half-lit.
    AddCamera({0, 3, -3}, {0, 0, 0}, kClear);
    // Pitched 60 degrees down, the light meets the top face with a cosine of about 0.87 and the
    // front face with 0.5. Shadows are off so that nothing but this angle makes the difference.
    AddLight({60, 0, 0})->shadows = LightShadows::None;
    AddShape(PrimitiveType::Cube, {0, 0, 0}, NewMaterial(ShaderKind::Lit, Color::White()));
    Frame();
    // Find the top face (upper part of the cube on screen) and the front face (lower part).
    const Rgba top = Pixel(kWidth / 2, kHeight / 2 - 14), front = Pixel(kWidth / 2, kHeight / 2 + 14);
    EXPECT_GT(top.r, front.r + 20) << "top " << top << " front " << front;
}

TEST_F(GlTestScene, TransparentQuadBlendsWithWhatIsBehindIt) {
    AddCamera({0, 0, -3}, {0, 0, 0}, Color::FromBytes(0, 0, 255));
    GameObject* quad = AddShape(PrimitiveType::Quad, {0, 0, 0}, NewMaterial(ShaderKind::Transparent, {1, 0, 0, 0.5f}));
    // At 3 units away the scaled quad reaches about 69 pixels from the centre, less than the 80 to
    // the screen's side, so the corner pixel still shows the background.
    quad->GetTransform().SetLocalScale({2, 2, 1});
    Frame();
    const Rgba centre = Pixel(kWidth / 2, kHeight / 2);
    // Half of the quad's red over the blue background gives 255 * 0.5 in both channels, about 128.
    EXPECT_NEAR(centre.r, 128, 12) << centre;
    EXPECT_NEAR(centre.b, 128, 12) << centre;
    EXPECT_TRUE(Near(Pixel(1, 1), Color::FromBytes(0, 0, 255), 3)) << Pixel(1, 1);
}

TEST_F(GlTestScene, ShadowOfACubeDarkensTheGroundBelowIt) {
    AddCamera({0, 6, -6}, {0, 0, 0}, kClear);
    AddLight({90, 0, 0});  // straight down
    AddShape(PrimitiveType::Plane, {0, 0, 0}, NewMaterial(ShaderKind::Lit, Color::White()));
    // The cube's underside hangs one unit above the ground, and from this camera the ground right
    // below it is not hidden by the cube itself. With the light straight down, the shadow falls
    // exactly there.
    AddShape(PrimitiveType::Cube, {2.5f, 1.5f, 0}, NewMaterial(ShaderKind::Lit, Color::White()));
    Camera* camera = Camera::Main();
    Frame();
    // The ground right under the cube against open ground at the same distance on the other side.
    const Vector3 shaded = camera->WorldToScreen({2.5f, 0, 0}), open = camera->WorldToScreen({-2.5f, 0, 0});
    // Screen points count y from the bottom and pixel rows count from the top, so y is turned
    // over: a point at y 0 is read from row kHeight - 1.
    const Rgba s = Pixel(static_cast<int>(shaded.x), kHeight - 1 - static_cast<int>(shaded.y));
    const Rgba o = Pixel(static_cast<int>(open.x), kHeight - 1 - static_cast<int>(open.y));
    EXPECT_LT(s.r + 40, o.r) << "shadow " << s << " open " << o;
}

TEST_F(GlTestScene, RenderTextureCameraFillsItsTextureAndNotTheScreen) {
    AddCamera({0, 0, -3}, {0, 0, 0}, kClear);
    RenderTexture target(64, 32, "Preview");
    GameObject* go = GameObject::Create("PreviewCamera");
    // Twenty units to the side is far outside the main camera's view, so the sphere can appear
    // only in the preview's texture.
    go->GetTransform().SetPosition({20, 0, -3});
    auto* preview = go->AddComponent<Camera>();
    preview->clearFlags = CameraClearFlags::SolidColor;
    preview->backgroundColor = Color::Green();
    preview->targetTexture = &target;
    AddShape(PrimitiveType::Sphere, {20, 0, 0}, NewMaterial(ShaderKind::Unlit, Color::Yellow()));
    Frame();
    std::vector<uint8_t> rgba;
    // Reading back and checking the size are assertions, since the lambda below indexes the bytes
    // directly: 64 * 32 pixels of 4 bytes are 8192.
    ASSERT_TRUE(renderer->ReadTexture(target, rgba));
    ASSERT_EQ(rgba.size(), 64u * 32u * 4u);
    // The pixel (32, 16) starts at byte (16 * 64 + 32) * 4 = 4224. Alpha is filled with 255, as
    // the comparison ignores it.
    auto at = [&](int x, int y) { return Rgba{rgba[(y * 64 + x) * 4], rgba[(y * 64 + x) * 4 + 1], rgba[(y * 64 + x) * 4 + 2], 255}; };
    EXPECT_TRUE(Near(at(0, 0), Color::Green(), 2)) << at(0, 0);
    EXPECT_TRUE(Near(at(32, 16), Color::Yellow(), 30)) << at(32, 16);
    EXPECT_TRUE(Near(Pixel(kWidth / 2, kHeight / 2), kClear, 3)) << "the main camera sees nothing there";
}

TEST_F(GlTestScene, SkyClearIsAGradientFromHorizonToZenith) {
    // The target makes the view tilt up by only about 3 degrees, so the 60 degree field takes in
    // sky well above the horizon and also what lies below it.
    Camera* camera = AddCamera({0, 1, 0}, {0, 1.6f, 10}, kClear);
    camera->clearFlags = CameraClearFlags::Sky;
    Frame();
    const Rgba top = Pixel(kWidth / 2, 2), low = Pixel(kWidth / 2, kHeight - 3);
    // Blue minus red measures the tint without the brightness, so a flat colour would give the
    // same value at both ends and fail.
    EXPECT_NE(top.b - top.r, low.b - low.r) << "top " << top << " bottom " << low;
    EXPECT_GT(top.b, top.r) << "a blue sky overhead";
}

// Capitals `characterSize` tall, centred on the object, drawn with glyph shapes (the counters
// of the H letters stay open) rather than filled boxes.
TEST_F(GlTestScene, WorldTextCapitalsAreCharacterSizeTallAndCentredOnTheObject) {
    AddCamera({0, 0, -4}, {0, 0, 0}, Color::Black());
    auto* label = GameObject::Create("Label")->AddComponent<WorldText>();
    label->text = "HH";
    label->characterSize = 1.f;
    Frame();
    // The box starts inside out, so the first ink pixel sets all four sides. With no ink the sides
    // would mean nothing, hence the assertion before they are used.
    int top = kHeight, bottom = -1, left = kWidth, right = -1, ink = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (Pixel(x, y).r > 128) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                left = std::min(left, x);
                right = std::max(right, x);
                ++ink;
            }
    ASSERT_GT(ink, 0) << "nothing drawn";
    // One metre at 4 m with a 60 degree field over 240 pixels: 52 pixels.
    EXPECT_NEAR(bottom - top + 1, 52, 4);
    EXPECT_NEAR((top + bottom) * 0.5f, kHeight / 2.f, 3.f);
    EXPECT_NEAR((left + right) * 0.5f, kWidth / 2.f, 3.f);
    // A solid block would fill its whole bounding box; the gaps in and between the letters must
    // leave at least about 30 percent of it empty.
    EXPECT_LT(ink, (bottom - top + 1) * (right - left + 1) * 7 / 10) << "glyphs, not boxes";
}

TEST_F(GlTestScene, DrawingAFrameAllocatesNothingOnceWarm) {
    if (!testsupport::AllocationCountingAvailable()) GTEST_SKIP() << "allocation counting is off in this build";
    AddCamera({0, 4, -8}, {0, 0, 0}, kClear);
    AddLight({50, -30, 0});
    Material* a = NewMaterial(ShaderKind::Lit, Color::Red());
    Material* b = NewMaterial(ShaderKind::Transparent, {0, 1, 0, 0.5f});
    // The two remainders mix spheres and cubes with both materials, so all four pairings occur
    // along a row from x = -5 to 4.5.
    for (int i = 0; i < 20; ++i) AddShape(i % 3 == 0 ? PrimitiveType::Sphere : PrimitiveType::Cube, {i * 0.5f - 5, 0, 0}, i % 2 ? a : b);
    for (int i = 0; i < 5; ++i) world->Step(1.f / 60.f);
    // Counting starts after five warm-up frames, in which buffers may still grow, and the ten
    // frames that follow must add nothing.
    testsupport::AllocationScope scope;
    for (int i = 0; i < 10; ++i) world->Step(1.f / 60.f);
    EXPECT_EQ(scope.Count(), 0u);
}
