/*
 * Checks scroll view movement and grid placement against positions worked out by hand. The scroll
 * tests share a fixture and either set the content's position or velocity, then run frames to let
 * inertia, springing, clamping and change events act. The grid tests build cells, update the
 * canvases once to run the layout, and read the resulting rectangles. Scroll offsets are the
 * content's anchored y, which grows from 0 at the top to 600 at the bottom.
 */
#include <gtest/gtest.h>

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui/UiFixture.h"

using eng::Vector2;

namespace {

// A 400×400 vertical view with 1000-high content pinned to its top (600 of scroll travel).
class Scroll : public ::testing::Test {
protected:
    Scroll() {
        canvas = ui.MakeCanvas("Canvas");
        auto* view = uitest::UiWorld::MakeBox("View", canvas->GetTransform(), {400, 400});
        scroll = view->GetGameObject().AddComponent<eng::ScrollRect>();
        content = uitest::UiWorld::MakeNode("Content", *view, {0, 1}, {1, 1}, {0.5f, 1}, {0, 1000}, {});
        scroll->content = content;
        scroll->horizontal = false;
        scroll->onValueChanged.AddListener([this](Vector2 v) { changes.push_back(v); });
        // Runs one frame with the listener already attached, so the starting position is settled
        // before a test begins; ValueChangedFiresOnMovementOnly relies on this raising no event.
        ui.Frame();
    }
    // Counts 60 frames to the second and drops any fraction of a frame; 0.1 seconds is 6 frames.
    void RunSeconds(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.f); ++i) ui.Frame();
    }
    uitest::UiWorld ui;
    eng::Canvas* canvas = nullptr;
    eng::ScrollRect* scroll = nullptr;
    eng::RectTransform* content = nullptr;
    std::vector<Vector2> changes;
};

}  // namespace

TEST_F(Scroll, NormalisedPositionMapsToContentTravel) {
    struct Case {
        float normalised, anchoredY;
    };
    // The normalised value runs opposite to the offset, y = (1 - n) · 600: 1 is the top, 0 the
    // bottom, and 0.25 gives 450.
    for (const Case c : {Case{1.f, 0.f}, Case{0.f, 600.f}, Case{0.25f, 450.f}, Case{0.5f, 300.f}}) {
        scroll->SetVerticalNormalizedPosition(c.normalised);
        EXPECT_NEAR(content->GetAnchoredPosition().y, c.anchoredY, 1e-3f) << c.normalised;
        EXPECT_NEAR(scroll->GetVerticalNormalizedPosition(), c.normalised, 1e-5f);
    }
    content->SetAnchoredPosition({0, 150});
    // Moving the content directly is read back as well: 1 - 150 / 600 = 0.75.
    EXPECT_NEAR(scroll->GetVerticalNormalizedPosition(), 0.75f, 1e-5f);
    // Content no larger than the view reads as the start.
    content->SetSizeDelta({0, 300});
    content->SetAnchoredPosition({});
    EXPECT_EQ(scroll->GetVerticalNormalizedPosition(), 0.f);
}

TEST_F(Scroll, ValueChangedFiresOnMovementOnly) {
    RunSeconds(0.1f);
    EXPECT_TRUE(changes.empty());
    scroll->SetVerticalNormalizedPosition(0.5f);
    ui.Frame();
    // The event comes with the frame and fires once for the move; it carries the normalised
    // position, not the offset in canvas units.
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_NEAR(changes[0].y, 0.5f, 1e-5f);
}

TEST_F(Scroll, InertiaDecaysAndElasticEdgesSpringBack) {
    // A positive y velocity moves the content up, towards its end. The whole glide adds up to
    // about 1000 / 2.0 = 500, short of the 600 limit, so the elastic edge plays no part in the
    // numbers below.
    scroll->SetVelocity({0, 1000});
    RunSeconds(1.f);
    // ∫ 1000 · 0.135^t dt over one second ≈ 432.
    EXPECT_NEAR(content->GetAnchoredPosition().y, 432.f, 15.f);
    // Decay alone leaves 1000 · 0.135 = 135 after one second.
    EXPECT_LT(scroll->GetVelocity().y, 150.f);
    RunSeconds(3.f);
    // Four seconds of decay would still leave about 0.33, so an exact zero needs small velocities
    // to be cut off.
    EXPECT_EQ(scroll->GetVelocity().y, 0.f);

    scroll->StopMovement();
    content->SetAnchoredPosition({0, -120});  // pulled past the top
    float previous = -120.f;
    for (int i = 0; i < 60; ++i) {
        ui.Frame();
        const float y = content->GetAnchoredPosition().y;
        EXPECT_GE(y, previous - 1e-4f);  // heads back without overshooting past the edge
        EXPECT_LE(y, 1e-3f);
        previous = y;
    }
    EXPECT_NEAR(previous, 0.f, 0.5f);

    // Unlike the elastic type, clamping puts the content back on the limit within a single frame.
    scroll->movementType = eng::ScrollRect::MovementType::Clamped;
    content->SetAnchoredPosition({0, 700});
    ui.Frame();
    EXPECT_NEAR(content->GetAnchoredPosition().y, 600.f, 1e-3f);
}

namespace {

struct GridCase {
    const char* name;
    eng::GridLayoutGroup::Constraint constraint;
    // Columns or rows, depending on the constraint. Flexible does not use it: with 1 given, all
    // five children still share one row, and the last is at x 5 + 4 · 110 + 50 = 495.
    int count;
    // Mirrors the order inside the block of used cells, not inside the whole grid: from the upper
    // right, child 0 takes column 1 of 2 (x 165); from the lower left, it takes row 2 of 3 (y
    // -297).
    eng::GridLayoutGroup::Corner corner;
    eng::GridLayoutGroup::StartAxis axis;
    // Shifts the block as a whole. Two columns by three rows measure 210×340, so centring leaves
    // (1000 - 5 - 210) / 2 = 392.5 on the left, and the first centre is at x 5 + 392.5 + 50 =
    // 447.5.
    eng::RectAlignment alignment;
    int child;
    // Measured to the cell's centre: x = 5 + column · 110 + 50 and y = -(7 + row · 120 + 50).
    // Child 3 of two columns is at column 1, row 1, giving (165, -177).
    Vector2 expect;  // anchored position of that child (anchored to the top-left)
};
void PrintTo(const GridCase& c, std::ostream* os) { *os << c.name; }

using G = eng::GridLayoutGroup;
using eng::RectAlignment;
// 1000×1000 grid, cells 100×100, spacing (10, 20), padding left 5 / top 7, five children.
const GridCase kGridCases[] = {
    {"TwoColumnsRowFirst", G::Constraint::FixedColumnCount, 2, G::Corner::UpperLeft, G::StartAxis::Horizontal, RectAlignment::UpperLeft, 3, {165, -177}},
    {"TwoColumnsLastChild", G::Constraint::FixedColumnCount, 2, G::Corner::UpperLeft, G::StartAxis::Horizontal, RectAlignment::UpperLeft, 4, {55, -297}},
    {"StartUpperRight", G::Constraint::FixedColumnCount, 2, G::Corner::UpperRight, G::StartAxis::Horizontal, RectAlignment::UpperLeft, 0, {165, -57}},
    {"StartLowerLeft", G::Constraint::FixedColumnCount, 2, G::Corner::LowerLeft, G::StartAxis::Horizontal, RectAlignment::UpperLeft, 0, {55, -297}},
    {"TwoRowsColumnFirst", G::Constraint::FixedRowCount, 2, G::Corner::UpperLeft, G::StartAxis::Vertical, RectAlignment::UpperLeft, 4, {275, -57}},
    {"CentredBlock", G::Constraint::FixedColumnCount, 2, G::Corner::UpperLeft, G::StartAxis::Horizontal, RectAlignment::MiddleCenter, 0, {447.5f, -383.5f}},
    {"FlexibleFillsTheRow", G::Constraint::Flexible, 1, G::Corner::UpperLeft, G::StartAxis::Horizontal, RectAlignment::UpperLeft, 4, {495, -57}},
};

class GridLayout : public ::testing::TestWithParam<GridCase> {};

}  // namespace

TEST_P(GridLayout, PlacesChildrenInCells) {
    const GridCase& c = GetParam();
    uitest::UiWorld ui;
    eng::Canvas* canvas = ui.MakeCanvas("Canvas");
    auto* node = uitest::UiWorld::MakeBox("Grid", canvas->GetTransform(), {1000, 1000});
    auto* grid = node->GetGameObject().AddComponent<G>();
    grid->cellSize = {100, 100};
    grid->spacing = {10, 20};
    // The order is left, right, top, bottom.
    grid->padding = {5, 0, 7, 0};
    grid->constraint = c.constraint;
    grid->constraintCount = c.count;
    grid->startCorner = c.corner;
    grid->startAxis = c.axis;
    grid->childAlignment = c.alignment;
    std::vector<eng::RectTransform*> children;
    // The cells start at 30×30 and are not anchored to the top-left; the checks below show that
    // the layout overwrites size, anchors and position.
    for (int i = 0; i < 5; ++i) children.push_back(uitest::UiWorld::MakeBox("Cell", *node, {30, 30}));
    ui.Ui().UpdateCanvases();
    const eng::RectTransform& child = *children[static_cast<std::size_t>(c.child)];
    uitest::ExpectNear(child.GetAnchoredPosition(), c.expect);
    uitest::ExpectNear(child.GetAnchorMin(), {0, 1});
    uitest::ExpectNear(child.GetSizeDelta(), {100, 100});
}

INSTANTIATE_TEST_SUITE_P(Cases, GridLayout, ::testing::ValuesIn(kGridCases), [](const auto& p) { return std::string(p.param.name); });

// A fitted 3-column grid of 10 entries is 4 rows high; inactive children take no cell.
TEST(GridLayoutFit, SizeFitterTakesThePreferredSize) {
    uitest::UiWorld ui;
    eng::Canvas* canvas = ui.MakeCanvas("Canvas");
    auto* node = uitest::UiWorld::MakeNode("Content", canvas->GetTransform(), {0, 1}, {0, 1}, {0, 1}, {100, 100}, {});
    auto* grid = node->GetGameObject().AddComponent<G>();
    grid->cellSize = {100, 100};
    grid->spacing = {10, 20};
    grid->padding = {5, 0, 7, 0};
    grid->constraint = G::Constraint::FixedColumnCount;
    grid->constraintCount = 3;
    auto* fitter = node->GetGameObject().AddComponent<eng::ContentSizeFitter>();
    // The grid supplies the preferred size and the fitter applies it on both axes, replacing the
    // 100×100 given to the node.
    fitter->horizontalFit = fitter->verticalFit = eng::ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < 11; ++i) uitest::UiWorld::MakeBox("Cell", *node, {30, 30});
    node->GetChild(10)->GetGameObject().SetActive(false);
    ui.Ui().UpdateCanvases();
    // Three cells with two gaps across and four with three gaps down, plus the left and top
    // padding: 325×467.
    uitest::ExpectNear(node->GetRect().Size(), {5 + 300 + 20, 7 + 400 + 60});
}
