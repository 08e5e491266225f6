/*
 * Checks which graphic a pointer finds when canvases, groups and masks overlap. Table cases alter
 * a freshly built two-canvas scene, then ask the event system for the object at one screen point
 * and compare its name. The setup functions only edit the scene; HitAt updates the canvases just
 * before the ray cast. A separate test puts a canvas in front of a turned camera and checks that
 * projection, point conversion, ray casts and drawn vertices agree on the same pixels.
 */
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransformUtility.h"
#include "tests/engine/ui/UiFixture.h"

using eng::Vector2;

namespace {

// Two root canvases: "Back" (order 0) covered by a full-screen image, "Front" (order 10) with a
// 400×400 image in the middle under a canvas group.
struct Scene {
    // The member initialisers run in declaration order, so this stays first: the canvases, images
    // and event system are made inside it.
    uitest::UiWorld ui;
    eng::Canvas* back = ui.MakeCanvas("Back", 0);
    eng::Canvas* front = ui.MakeCanvas("Front", 10);
    eng::Image* backImage = Add("BackImage", back->GetTransform(), {0, 0}, {1, 1}, {0, 0});
    // Anchors from 0 to 1 with no extra size make the group node cover the whole canvas, so an
    // image anchored to its middle is centred on the screen.
    eng::RectTransform* groupNode = uitest::UiWorld::MakeNode("Group", front->GetTransform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    eng::CanvasGroup* group = groupNode->GetGameObject().AddComponent<eng::CanvasGroup>();
    eng::Image* frontImage = Add("FrontImage", *groupNode, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 400});

    static eng::Image* Add(const char* name, eng::Transform& parent, Vector2 aMin, Vector2 aMax, Vector2 size) {
        auto* rt = uitest::UiWorld::MakeNode(name, parent, aMin, aMax, {0.5f, 0.5f}, size, {});
        return rt->GetGameObject().AddComponent<eng::Image>();
    }
    std::string HitAt(Vector2 p) {
        // Setup may have added nodes or changed sorting since construction, so the canvases are
        // updated before the ray cast reads them.
        ui.Ui().UpdateCanvases();
        eng::GameObject* hit = events->RaycastAt(p);
        return hit ? hit->GetName() : "none";
    }
    eng::EventSystem* events = ui.MakeEventSystem();
};

struct HitCase {
    // Becomes part of the GoogleTest name, so it must be unique and hold just letters, digits and
    // underscores.
    const char* name;
    std::function<void(Scene&)> setup;
    Vector2 point;
    const char* expect;
};
void PrintTo(const HitCase& c, std::ostream* os) { *os << c.name; }

// The front image covers x 340 to 740 and y 760 to 1160 around this point, so (740, 1160) in
// EdgeIsInside is exactly its top-right corner.
const Vector2 kCentre{540, 960};

const HitCase kHitCases[] = {
    {"HigherOrderWins", [](Scene&) {}, kCentre, "FrontImage"},
    {"OutsideTheFrontImage", [](Scene&) {}, {100, 100}, "BackImage"},
    {"EdgeIsInside", [](Scene&) {}, {740, 1160}, "FrontImage"},
    {"LowerOrderLoses", [](Scene& s) { s.front->sortingOrder = -5; }, kCentre, "BackImage"},
    {"SortingLayerBeatsOrder", [](Scene& s) { s.back->sortingLayerName = "UI"; }, kCentre, "BackImage"},
    {"NotARaycastTarget", [](Scene& s) { s.frontImage->raycastTarget = false; }, kCentre, "BackImage"},
    {"GroupLetsThrough", [](Scene& s) { s.group->SetBlocksRaycasts(false); }, kCentre, "BackImage"},
    {"DisabledGroupHasNoEffect", [](Scene& s) { s.group->SetBlocksRaycasts(false); s.group->SetEnabled(false); }, kCentre, "FrontImage"},
    {"DisabledCanvas", [](Scene& s) { s.front->SetEnabled(false); }, kCentre, "BackImage"},
    {"InactiveObject", [](Scene& s) { s.frontImage->GetGameObject().SetActive(false); }, kCentre, "BackImage"},
    {"NoRaycaster", [](Scene& s) { s.front->GetGameObject().GetComponent<eng::GraphicRaycaster>()->SetEnabled(false); }, kCentre, "BackImage"},
    {"NothingHit", [](Scene& s) { s.front->SetEnabled(false); s.backImage->SetEnabled(false); }, kCentre, "none"},
    {"LaterSiblingOnTop",
     [](Scene& s) { Scene::Add("Overlap", *s.groupNode, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100}); }, kCentre, "Overlap"},
    {"MaskClipsChildren",
     [](Scene& s) {
         // A 100×100 mask in the top-left corner: the front image under it only shows there.
         s.frontImage->GetTransform().SetParent(nullptr);
         auto* mask = uitest::UiWorld::MakeNode("Mask", s.front->GetTransform(), {0, 1}, {0, 1}, {0, 1}, {100, 100}, {});
         mask->GetGameObject().AddComponent<eng::RectMask>();
         auto* img = Scene::Add("Masked", *mask, {0, 1}, {0, 1}, {400, 400});
         (void)img;
     },
     {300, 1800}, "BackImage"},
    {"InsideMask",
     [](Scene& s) {
         auto* mask = uitest::UiWorld::MakeNode("Mask", s.front->GetTransform(), {0, 1}, {0, 1}, {0, 1}, {100, 100}, {});
         mask->GetGameObject().AddComponent<eng::RectMask>();
         // Centred on the mask's top-left corner, the image spans x -200 to 200 and y 1720 to
         // 2120. The mask keeps x 0 to 100 and y 1820 to 1920, which holds the point (50, 1870).
         Scene::Add("Masked", *mask, {0, 1}, {0, 1}, {400, 400});
     },
     {50, 1870}, "Masked"},
    {"NestedOverrideCanvasSortsOnItsOwn",
     [](Scene& s) {
         auto* node = uitest::UiWorld::MakeNode("Nested", *s.groupNode, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
         auto* nested = node->GetGameObject().AddComponent<eng::Canvas>();
         nested->overrideSorting = true;
         nested->sortingOrder = 20;
         // MakeCanvas supplies a raycaster, as the NoRaycaster case relies on; this canvas is
         // added by hand, so it needs its own.
         node->GetGameObject().AddComponent<eng::GraphicRaycaster>();
         Scene::Add("NestedImage", *node, {0.5f, 0.5f}, {0.5f, 0.5f}, {50, 50});
         s.front->sortingOrder = -5;  // the parent drops below Back; the override child stays on top
     },
     kCentre, "NestedImage"},
};

class HitTest : public ::testing::TestWithParam<HitCase> {};

}  // namespace

TEST_P(HitTest, TopmostGraphicUnderThePoint) {
    Scene scene;
    GetParam().setup(scene);
    EXPECT_EQ(scene.HitAt(GetParam().point), GetParam().expect);
}

INSTANTIATE_TEST_SUITE_P(Canvases, HitTest, ::testing::ValuesIn(kHitCases), [](const auto& p) { return std::string(p.param.name); });

// A canvas drawn by a camera at a plane distance fills the view: screen points map to the same
// canvas units as an overlay canvas would, through a real ray cast.
TEST(HitTestCamera, CameraCanvasConvertsScreenPointsThroughTheCamera) {
    uitest::UiWorld ui;
    auto* camera = eng::GameObject::Create("UICamera")->AddComponent<eng::Camera>();
    camera->GetTransform().SetPosition({3, 4, -20});
    // With the camera both moved and turned, the canvas plane no longer lines up with the world
    // axes, so world x and y cannot stand in for screen pixels.
    camera->GetTransform().SetEulerAngles({10, 30, 0});
    eng::Canvas* canvas = ui.MakeCanvas("Canvas");
    canvas->renderMode = eng::CanvasRenderMode::ScreenSpaceCamera;
    canvas->worldCamera = camera;
    canvas->planeDistance = 50.f;
    // The box is centred at (640, 960) and spans x 540 to 740 and y 860 to 1060. So (690, 1010) is
    // local (50, 50), x 520 misses by 20 pixels, and the first vertex is the bottom-left corner
    // (540, 860).
    auto* box = uitest::UiWorld::MakeBox("Box", canvas->GetTransform(), {200, 200}, {100, 0});
    box->GetGameObject().AddComponent<eng::Image>();
    eng::EventSystem* events = ui.MakeEventSystem();
    ui.Ui().UpdateCanvases();

    // The UI's projection agrees with the camera's own.
    const eng::Vector3 probe{7, -2, 30};
    const eng::Vector3 ours = eng::CameraView::Of(*camera).WorldToScreenPoint(probe, ui.Ui().ScreenSize());
    const eng::Vector3 theirs = camera->WorldToScreen(probe);
    EXPECT_NEAR(ours.x, theirs.x, 0.05f);
    EXPECT_NEAR(ours.y, theirs.y, 0.05f);

    Vector2 local;
    ASSERT_TRUE(eng::RectTransformUtility::ScreenPointToLocalPointInRectangle(*box, {690, 1010}, local));
    uitest::ExpectNear(local, {50, 50}, 2e-2f);
    EXPECT_EQ(events->RaycastAt({640, 960}), &box->GetGameObject());
    EXPECT_EQ(events->RaycastAt({520, 960}), nullptr);
    // Vertices come out in screen pixels.
    const auto& v = canvas->GetDrawList().Vertices();
    ASSERT_EQ(v.size(), 4u);
    EXPECT_NEAR(v[0].x, 540.f, 0.05f);
    EXPECT_NEAR(v[0].y, 860.f, 0.05f);
}
