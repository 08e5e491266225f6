/*
 * Checks the quads, batches and rebuild counts the UI produces for a canvas, and the cached cast
 * its walks rely on. Built runs UpdateCanvases and returns the canvas's own draw list by
 * reference, so a test that changes a widget calls Built again before it looks. Expected positions
 * are in pixels with y upwards, and boxes are placed from the canvas centre at (540, 960).
 */
#include <gtest/gtest.h>

#include "engine/ui/CachedCast.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/core/RenderTexture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/support/AllocCounter.h"

using eng::Vector2;

namespace {

class DrawList : public ::testing::Test {
protected:
    eng::Image* AddImage(const char* name, eng::Transform& parent, Vector2 size, Vector2 pos = {}) {
        return uitest::UiWorld::MakeBox(name, parent, size, pos)->GetGameObject().AddComponent<eng::Image>();
    }
    const eng::UiDrawList& Built() {
        ui.Ui().UpdateCanvases();
        return canvas->GetDrawList();
    }
    // Declared before canvas, whose initialiser calls it.
    uitest::UiWorld ui;
    eng::Canvas* canvas = ui.MakeCanvas("Canvas");
};

// Image bounds of every vertex of the list.
void Bounds(const eng::UiDrawList& list, Vector2& lo, Vector2& hi) {
    // Starting inside out lets the first vertex set both corners. An empty list leaves lo above
    // hi.
    lo = {1e9f, 1e9f};
    hi = {-1e9f, -1e9f};
    for (const auto& v : list.Vertices()) {
        lo = Vector2::Min(lo, {v.x, v.y});
        hi = Vector2::Max(hi, {v.x, v.y});
    }
}

}  // namespace

TEST_F(DrawList, QuadsInScreenPixelsWithGroupAlpha) {
    eng::Image* image = AddImage("Image", canvas->GetTransform(), {100, 60}, {10, 20});
    image->SetColor(eng::Color::Red());
    image->GetGameObject().AddComponent<eng::CanvasGroup>()->SetAlpha(0.5f);
    const auto& list = Built();
    ASSERT_EQ(list.QuadCount(), 1u);
    const auto& v = list.Vertices();
    // The centre is (540 + 10, 960 + 20) = (550, 980). Half of 100 by 60 to each side gives
    // corners (500, 950) and (600, 1010), found at vertices 0 and 2.
    EXPECT_EQ(v[0].x, 500.f);
    EXPECT_EQ(v[0].y, 950.f);
    EXPECT_EQ(v[2].x, 600.f);
    EXPECT_EQ(v[2].y, 1010.f);
    // The group's alpha is multiplied into the vertex colour: 1 * 0.5.
    EXPECT_EQ(v[0].color, eng::UiDrawList::PackColor({1, 0, 0, 0.5f}));
    EXPECT_EQ(list.Batches().size(), 1u);
    EXPECT_EQ(list.Batches()[0].texture, nullptr);
    EXPECT_EQ(list.Batches()[0].indexCount, 6u);
}

TEST_F(DrawList, BatchesBreakOnTextureAndClipInHierarchyOrder) {
    AddImage("A", canvas->GetTransform(), {10, 10});
    AddImage("B", canvas->GetTransform(), {10, 10});
    auto* label = uitest::UiWorld::MakeBox("Label", canvas->GetTransform(), {300, 50});
    label->GetGameObject().AddComponent<eng::Text>()->SetText("Go");
    auto* mask = uitest::UiWorld::MakeBox("Mask", canvas->GetTransform(), {100, 100});
    mask->GetGameObject().AddComponent<eng::RectMask>();
    AddImage("Clipped", *mask, {500, 500});
    const auto& batches = Built().Batches();
    ASSERT_EQ(batches.size(), 3u);  // A+B, the text, the clipped image
    // Two images without a texture share a batch: 2 quads of 6 indices each.
    EXPECT_EQ(batches[0].indexCount, 12u);
    EXPECT_NE(batches[1].texture, nullptr);
    EXPECT_TRUE(batches[2].clipped);
    // The clip is the mask's rectangle, not the image's: 100 by 100 around (540, 960) starts at
    // (490, 910).
    EXPECT_EQ(batches[2].clip, (eng::Rect{490, 910, 100, 100}));
}

TEST_F(DrawList, SlicedAndFilledGeometry) {
    eng::Texture2D texture(64, 64);
    auto sprite = eng::Sprite::Create(&texture, {0, 0, 30, 30}, {0.5f, 0.5f});
    eng::Image* image = AddImage("Panel", canvas->GetTransform(), {200, 100});
    image->SetSprite(sprite.get());
    image->SetType(eng::Image::Type::Sliced);
    EXPECT_EQ(Built().QuadCount(), 1u);  // no border: drawn simple
    image->sliceBorder = {10, 10, 10, 10};
    // sliceBorder is a plain field, so writing it does not tell the canvas to rebuild.
    image->SetDirty();
    // The borders cut the image into three columns and three rows.
    EXPECT_EQ(Built().QuadCount(), 9u);
    EXPECT_EQ(Built().Vertices()[0].u, 0.f);
    EXPECT_NEAR(Built().Vertices()[2].u, 10.f / 64.f, 1e-6f);  // first column ends at the left border

    image->SetType(eng::Image::Type::Filled);
    image->fillMethod = eng::Image::FillMethod::Horizontal;
    image->SetFillAmount(0.25f);
    Vector2 lo, hi;
    Bounds(Built(), lo, hi);
    // The box spans x from 440 to 640, and a quarter of its 200 pixels ends at 490. The height is
    // untouched.
    uitest::ExpectNear(lo, {440, 910});
    uitest::ExpectNear(hi, {490, 1010});

    // A quarter sweep clockwise from the top covers the top-right quadrant exactly.
    image->fillMethod = eng::Image::FillMethod::Radial360;
    image->fillOrigin = 2;
    // The amount is already 0.25 and the two fields above are plain, so another value goes in
    // first to make the next call a real change.
    image->SetFillAmount(0.99f);
    image->SetFillAmount(0.25f);
    Bounds(Built(), lo, hi);
    // From the centre (540, 960) to the box's top right corner (640, 1010).
    uitest::ExpectNear(lo, {540, 960});
    uitest::ExpectNear(hi, {640, 1010});
    image->SetFillAmount(0.f);
    EXPECT_EQ(Built().QuadCount(), 0u);
}

// Only dirty roots rebuild, and rebuilding a built window allocates nothing.
TEST_F(DrawList, RebuildsOnlyWhenDirtyWithoutAllocating) {
    eng::Canvas* other = ui.MakeCanvas("Other", 1);
    AddImage("Still", other->GetTransform(), {50, 50});
    auto* track = uitest::UiWorld::MakeBox("Slider", canvas->GetTransform(), {400, 40});
    auto* slider = track->GetGameObject().AddComponent<eng::Slider>();
    auto* fill = uitest::UiWorld::MakeNode("Fill", *track, {0, 0}, {0, 1}, {0.5f, 0.5f}, {}, {});
    fill->GetGameObject().AddComponent<eng::Image>();
    slider->fillRect = fill;
    auto* label = uitest::UiWorld::MakeBox("Label", canvas->GetTransform(), {300, 50}, {0, 100});
    label->GetGameObject().AddComponent<eng::Text>()->SetText("Score");
    // Lets layout and first builds settle, so that the counts below see only what the test
    // changes.
    for (int i = 0; i < 3; ++i) ui.Frame();

    const std::size_t before = ui.Ui().RebuildCount();
    ui.Frame();
    EXPECT_EQ(ui.Ui().RebuildCount(), before);
    slider->SetValue(0.5f);
    ui.Frame();
    EXPECT_EQ(ui.Ui().RebuildCount(), before + 1);  // only the slider's canvas

    // Counting starts after the warm-up frames, when the buffers have already grown to their
    // working size.
    testsupport::AllocationScope scope;
    for (int i = 0; i < 20; ++i) {
        // The value differs from the last one in every pass, also at the wrap from 0.9 to 0, so
        // each frame has something to rebuild.
        slider->SetValue(static_cast<float>(i % 10) / 10.f);
        ui.Frame();
    }
    // Where allocations cannot be counted, the loop still runs but proves nothing about them.
    if (testsupport::AllocationCountingAvailable()) {
        EXPECT_EQ(scope.Count(), 0u);
    }
}

TEST_F(DrawList, ARawImageDrawsItsWholeTextureOnlyWhenItHasOne) {
    auto* box = uitest::UiWorld::MakeBox("Preview", canvas->GetTransform(), {80, 40});
    auto* raw = box->GetGameObject().AddComponent<eng::RawImage>();
    EXPECT_EQ(Built().QuadCount(), 0u);
    {
        // Lives only inside this block, so the image is left referring to a destroyed texture for
        // the last check.
        eng::RenderTexture target(64, 32, "Preview");
        raw->SetTexture(&target);
        const auto& list = Built();
        ASSERT_EQ(list.QuadCount(), 1u);
        EXPECT_EQ(list.Batches()[0].texture, &target);
        Vector2 lo, hi;
        Bounds(list, lo, hi);
        EXPECT_EQ(hi - lo, (Vector2{80, 40}));
        const auto& v = list.Vertices();
        // The corners run from 0 to 1, so the whole texture is shown whatever the size of the box.
        EXPECT_EQ(v[0].u, 0.f);
        EXPECT_EQ(v[2].u, 1.f);
    }
    // A texture that is gone draws nothing rather than something stale.
    raw->SetDirty();
    EXPECT_EQ(Built().QuadCount(), 0u);
}

// The walks' remembered casts answer as dynamic_cast does, the second time too: a class whose
// base sits behind another base is found at its offset, and an unrelated one is not.
namespace {
struct First {
    virtual ~First() = default;
    int first = 1;
};
struct Second {
    virtual ~Second() = default;
    int second = 2;
};
// Second comes after First in the layout, so a Second* into a Both differs from its First*. A cast
// that skipped this offset would return the wrong address.
struct Both : First, Second {};
}  // namespace

TEST(CachedCast, AnswersAsDynamicCastDoesEveryTime) {
    Both both;
    First plain;
    // The first pass meets each class for the first time, and the second gets the remembered
    // answer.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        First* asFirst = &both;
        EXPECT_EQ(eng::CachedCast<Second>(asFirst), static_cast<Second*>(&both));
        EXPECT_EQ(eng::CachedCast<Second>(asFirst)->second, 2);
        // The static type is First* as above but the object is not a Both, so an answer remembered
        // for the pointer's type alone would be wrong here.
        EXPECT_EQ(eng::CachedCast<Second>(&plain), nullptr);
        EXPECT_EQ(eng::CachedCast<Second>(static_cast<First*>(nullptr)), nullptr);
    }
}
