#include <gtest/gtest.h>

#include "tests/engine/ui/UiFixture.h"

using eng::Vector2;
using uitest::ExpectNear;

namespace {

struct LayoutCase {
    const char* name;
    Vector2 screen;
    float match;
    Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    Vector2 expectBottomLeft, expectTopRight;  // screen pixels
    Vector2 expectRectSize;                    // canvas units
};

// Reference 1080×1920. Scale = 2^lerp(log2(sw/1080), log2(sh/1920), match).
const LayoutCase kCases[] = {
    // Half-size portrait screen: scale 0.5, canvas 1080×1920.
    {"TopLeftPinned540", {540, 960}, 0.f, {0, 1}, {0, 1}, {0, 1}, {200, 100}, {50, -30}, {25, 895}, {125, 945}, {200, 100}},
    {"BottomRightPivot540", {540, 960}, 1.f, {1, 0}, {1, 0}, {1, 0}, {300, 40}, {-20, 10}, {380, 5}, {530, 25}, {300, 40}},
    // Reference screen: scale 1.
    {"CentredBox1080", {1080, 1920}, 0.f, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 60}, {10, -20}, {500, 910}, {600, 970}, {100, 60}},
    {"StretchWithOffsets1080", {1080, 1920}, 0.5f, {0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -60}, {-10, 5}, {10, 35}, {1050, 1895}, {1040, 1860}},
    {"TopStripPivotBottom1080", {1080, 1920}, 0.f, {0, 1}, {1, 1}, {0.5f, 0}, {0, 200}, {0, -200}, {0, 1720}, {1080, 1920}, {1080, 200}},
    // Landscape, matching height: scale 0.5625, canvas 3413.33×1920.
    {"StretchLandscapeMatchHeight", {1920, 1080}, 1.f, {0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -60}, {-10, -10}, {5.625f, 11.25f}, {1903.125f, 1057.5f}, {3373.333f, 1860}},
    // Landscape, matching width: scale 1920/1080, canvas 1080×607.5.
    {"CentredLandscapeMatchWidth", {1920, 1080}, 0.f, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100}, {0, 0}, {871.111f, 451.111f}, {1048.889f, 628.889f}, {100, 100}},
    {"RightHalfLandscape", {1920, 1080}, 0.f, {0.5f, 0}, {1, 1}, {0, 0}, {0, 0}, {0, 0}, {960, 0}, {1920, 1080}, {540, 607.5f}},
};

void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class RectLayout : public ::testing::TestWithParam<LayoutCase> {};

}  // namespace

// World corners of nodes under a scaled root canvas land where the anchor arithmetic puts them.
TEST_P(RectLayout, CornersOnScreen) {
    const LayoutCase& c = GetParam();
    uitest::UiWorld ui(c.screen);
    eng::Canvas* canvas = ui.MakeCanvas("Canvas", 0, c.match);
    eng::RectTransform* node = uitest::UiWorld::MakeNode("Node", canvas->GetTransform(), c.anchorMin, c.anchorMax, c.pivot,
                                                         c.sizeDelta, c.anchoredPosition);
    eng::Vector3 corners[4];
    node->GetWorldCorners(corners);
    ExpectNear({corners[0].x, corners[0].y}, c.expectBottomLeft);
    ExpectNear({corners[2].x, corners[2].y}, c.expectTopRight);
    ExpectNear(node->GetRect().Size(), c.expectRectSize);
    // Corner order is bottom-left, top-left, top-right, bottom-right.
    ExpectNear({corners[1].x, corners[1].y}, {c.expectBottomLeft.x, c.expectTopRight.y});
    ExpectNear({corners[3].x, corners[3].y}, {c.expectTopRight.x, c.expectBottomLeft.y});
}

INSTANTIATE_TEST_SUITE_P(Screens, RectLayout, ::testing::ValuesIn(kCases),
                         [](const auto& p) { return std::string(p.param.name); });

// The root canvas follows a screen change, and stretched descendants follow it at once.
TEST(RectLayoutDriving, CanvasFollowsScreenAndChildrenFollowParents) {
    uitest::UiWorld ui({1080, 1920});
    eng::Canvas* canvas = ui.MakeCanvas("Canvas");
    auto* panel = uitest::UiWorld::MakeNode("Panel", canvas->GetTransform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {-100, -100}, {});
    auto* child = uitest::UiWorld::MakeNode("Child", *panel, {0, 0}, {1, 0}, {0, 0}, {0, 50}, {});
    ExpectNear(child->GetRect().Size(), {980, 50});
    ExpectNear(Vector2{child->GetPosition().x, child->GetPosition().y}, {50, 50});

    panel->SetSizeDelta({-200, -100});  // parent shrinks: the stretched child re-lays out immediately
    ExpectNear(child->GetRect().Size(), {880, 50});
    ExpectNear(Vector2{child->GetPosition().x, child->GetPosition().y}, {100, 50});

    ui.Ui().SetScreenSize({540, 960});
    ui.Ui().UpdateCanvases();
    EXPECT_NEAR(canvas->ScaleFactor(), 0.5f, 1e-6f);
    ExpectNear(canvas->GetRectTransform().GetRect().Size(), {1080, 1920});
    ExpectNear(Vector2{child->GetPosition().x, child->GetPosition().y}, {50, 25});
}

// Offsets, size and position are one state seen several ways; moving the local position (as the
// list recycling does) moves the anchored position with it.
TEST(RectLayoutDriving, OffsetsAndLocalPositionStayConsistent) {
    uitest::UiWorld ui;
    eng::Canvas* canvas = ui.MakeCanvas("Canvas");
    auto* node = uitest::UiWorld::MakeNode("Node", canvas->GetTransform(), {0.2f, 0.1f}, {0.6f, 0.3f}, {0.25f, 0.75f}, {10, 20}, {5, 7});
    // offsetMin = pos − size·pivot, offsetMax = pos + size·(1 − pivot)
    ExpectNear(node->GetOffsetMin(), {2.5f, -8.f});
    ExpectNear(node->GetOffsetMax(), {12.5f, 12.f});
    node->SetOffsetMin({-20, -30});
    node->SetOffsetMax({40, 50});
    ExpectNear(node->GetOffsetMin(), {-20, -30});
    ExpectNear(node->GetOffsetMax(), {40, 50});
    ExpectNear(node->GetSizeDelta(), {60, 80});
    ExpectNear(node->GetRect().Size(), {1080 * 0.4f + 60, 1920 * 0.2f + 80});

    // Items anchored top-left in a content node, moved by local position.
    auto* content = uitest::UiWorld::MakeNode("Content", canvas->GetTransform(), {0, 1}, {0, 1}, {0, 1}, {300, 1000}, {});
    auto* item = uitest::UiWorld::MakeNode("Item", *content, {0, 1}, {0, 1}, {0.5f, 0.5f}, {300, 100}, {150, -50});
    ExpectNear(Vector2{item->GetLocalPosition().x, item->GetLocalPosition().y}, {150, -50});
    item->SetLocalPosition({150, -650, 0});
    ExpectNear(item->GetAnchoredPosition(), {150, -650});
    content->SetAnchoredPosition({0, 350});  // scrolled: the item keeps its place in the content
    ExpectNear(item->GetAnchoredPosition(), {150, -650});
    ExpectNear(Vector2{item->GetPosition().x, item->GetPosition().y}, {150, 1920 + 350 - 650});
}
