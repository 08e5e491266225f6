/*
 * Checks the camera's projection arithmetic without drawing anything: points go from world to
 * viewport or screen and back, and the results are compared with values worked out by hand from a
 * 60 degree vertical field and a 1080 by 1920 screen. The fixture holds one world per test, and
 * its helper builds tagged cameras. The later tests cover which camera counts as the main one, and
 * that a projection asked for again follows the changes made in between.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/RenderRegistry.h"
#include "engine/core/RenderTexture.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"

using namespace eng;

namespace {

class CameraMath : public ::testing::Test {
protected:
    // The tag decides whether Camera::Main() can return this camera; a test that wants it passed
    // over gives "Untagged".
    Camera* MakeCamera(Vector3 position, Vector3 euler, const char* tag = "MainCamera") {
        GameObject* go = GameObject::Create("Camera");
        go->SetTag(tag);
        go->GetTransform().SetPosition(position);
        go->GetTransform().SetEulerAngles(euler);
        return go->AddComponent<Camera>();
    }
    World world;
};

}  // namespace

TEST_F(CameraMath, HeadlessScreenIsThePortraitVirtualScreen) {
    EXPECT_EQ(Screen::Width(), 1080);
    EXPECT_EQ(Screen::Height(), 1920);
    Screen::SetSize(540, 960);
    EXPECT_EQ(Screen::Width(), 540);
    EXPECT_EQ(Screen::Height(), 960);
    Screen::SetSize(0, -3);  // clamped, never a zero-size screen
    EXPECT_EQ(Screen::Width(), 1);
    EXPECT_EQ(Screen::Height(), 1);
}

TEST_F(CameraMath, WorldToViewportOnAndOffScreenAndBehind) {
    Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0});
    // Half the vertical field of 60 degrees. At depth d the picture reaches tanHalf * d upward and
    // tanHalf * aspect * d sideways: at depth 10 about 5.77 and 3.25 units.
    const float tanHalf = std::tan(30.f * math::Deg2Rad);
    const float aspect = 1080.f / 1920.f;
    struct Case {
        Vector3 world;
        Vector3 viewport;
        bool onScreen;
    };
    // Viewport x and y run from 0 to 1 with the centre at 0.5, and z is the depth in world units.
    // The fourth case goes half way to the left and bottom edges, so both axes give 0.5 - 0.25 =
    // 0.25. For the off-screen cases only the depth is compared, not the x and y given here.
    const Case cases[] = {
        {{0, 0, 10}, {0.5f, 0.5f, 10}, true},
        {{0, tanHalf * 10, 10}, {0.5f, 1.f, 10}, true},                 // top edge
        {{tanHalf * aspect * 5, 0, 5}, {1.f, 0.5f, 5}, true},           // right edge
        {{-tanHalf * aspect * 2.5f, -tanHalf * 2.5f, 5}, {0.25f, 0.25f, 5}, true},
        {{100, 0, 10}, {0.f, 0.5f, 10}, false},                         // far to the right (x checked > 1 below)
        {{0, 0, -5}, {0.5f, 0.5f, -5}, false},                          // behind the camera
        {{3, 2, -5}, {0.f, 0.f, -5}, false},                            // behind, off axis
    };
    for (const Case& c : cases) {
        const Vector3 v = cam->WorldToViewport(c.world);
        // The edges count as on screen. The depth test is needed because a point behind the camera
        // can still land between 0 and 1, as one straight behind it does.
        const bool on = v.x >= 0.f && v.x <= 1.f && v.y >= 0.f && v.y <= 1.f && v.z > 0.f;
        EXPECT_EQ(on, c.onScreen) << c.world << " -> " << v;
        EXPECT_NEAR(v.z, c.viewport.z, 1e-4f) << c.world;
        if (c.onScreen) {
            EXPECT_NEAR(v.x, c.viewport.x, 1e-4f) << c.world;
            EXPECT_NEAR(v.y, c.viewport.y, 1e-4f) << c.world;
        }
    }
    EXPECT_GT(cam->WorldToViewport({100, 0, 10}).x, 1.f);
}

TEST_F(CameraMath, WorldToScreenUsesTheScreenAndTheViewportRect) {
    Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0});
    Vector3 s = cam->WorldToScreen({0, 0, 10});
    EXPECT_NEAR(s.x, 540.f, 1e-2f);
    EXPECT_NEAR(s.y, 960.f, 1e-2f);
    cam->rect = {0.5f, 0.f, 0.5f, 1.f};  // the right half
    s = cam->WorldToScreen({0, 0, 10});
    // The middle of the right half is at 0.5 + 0.5 / 2 = 0.75 of the width, and 0.75 * 1080 = 810.
    // The aspect narrows with the rect, to 540 by 1920.
    EXPECT_NEAR(s.x, 810.f, 1e-2f);
    EXPECT_NEAR(cam->Aspect(), 540.f / 1920.f, 1e-5f);
    // The same point through a render texture uses the texture's size.
    RenderTexture target(200, 100);
    cam->rect = {0, 0, 1, 1};
    cam->targetTexture = &target;
    s = cam->WorldToScreen({0, 0, 10});
    EXPECT_NEAR(s.x, 100.f, 1e-2f);
    EXPECT_NEAR(s.y, 50.f, 1e-2f);
}

TEST_F(CameraMath, TurnedAndMovedCameraSeesWhatItFaces) {
    // Looking down at a turntable from above and behind, as the sample scene does.
    Camera* cam = MakeCamera({0, 10, -10}, {45, 0, 0});
    EXPECT_NEAR(cam->WorldToViewport({0, 0, 0}).x, 0.5f, 1e-4f);
    EXPECT_NEAR(cam->WorldToViewport({0, 0, 0}).y, 0.5f, 1e-4f);
    // Depth is measured along the view direction. The origin lies straight ahead, so its depth is
    // the whole distance, the root of 10 * 10 + 10 * 10, about 14.14.
    EXPECT_NEAR(cam->WorldToViewport({0, 0, 0}).z, std::sqrt(200.f), 1e-3f);
    EXPECT_LT(cam->WorldToViewport({0, 20, -30}).z, 0.f) << "behind and above";
    // Yawed 90°: +x is now in front.
    Camera* side = MakeCamera({0, 0, 0}, {0, 90, 0}, "Untagged");
    EXPECT_NEAR(side->WorldToViewport({5, 0, 0}).z, 5.f, 1e-4f);
    EXPECT_LT(side->WorldToViewport({5, 0, 3}).x, 0.5f) << "+z is to its left";
    EXPECT_GT(side->WorldToViewport({5, 0, -3}).x, 0.5f);
}

TEST_F(CameraMath, ViewportToWorldAndRaysInvertTheProjection) {
    // Both projections must undo themselves, so the same points make the round trip in perspective
    // and then in orthographic mode.
    for (bool ortho : {false, true}) {
        Camera* cam = MakeCamera({1, 2, 3}, {20, 30, 0});
        cam->orthographic = ortho;
        cam->orthographicSize = 4.f;
        for (Vector3 v : {Vector3{0.5f, 0.5f, 7}, Vector3{0.1f, 0.9f, 3}, Vector3{1, 0, 20}}) {
            const Vector3 w = cam->ViewportToWorld(v);
            const Vector3 back = cam->WorldToViewport(w);
            EXPECT_NEAR(back.x, v.x, 1e-4f) << (ortho ? "ortho " : "persp ") << v;
            EXPECT_NEAR(back.y, v.y, 1e-4f) << v;
            EXPECT_NEAR(back.z, v.z, 1e-3f) << v;
        }
        const Ray centre = cam->ScreenPointToRay({540, 960});
        EXPECT_NEAR(Vector3::Dot(centre.direction, cam->GetTransform().Forward()), 1.f, 1e-5f);
        const Ray corner = cam->ViewportPointToRay({0, 0});
        // Any point on the corner's ray must project back to that corner. The depth is not
        // compared, because 10 units along a slanted ray are less than 10 units of depth.
        const Vector3 hit = corner.GetPoint(10.f);
        const Vector3 v = cam->WorldToViewport(hit);
        EXPECT_NEAR(v.x, 0.f, 1e-3f);
        EXPECT_NEAR(v.y, 0.f, 1e-3f);
    }
}

TEST_F(CameraMath, MainIsTheFirstLiveCameraTaggedMainCamera) {
    Camera* other = MakeCamera({0, 0, 0}, {0, 0, 0}, "Untagged");
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera* first = MakeCamera({0, 0, 0}, {0, 0, 0});
    Camera* second = MakeCamera({0, 0, 0}, {0, 0, 0});
    EXPECT_EQ(Camera::Main(), first);
    // A disabled component and an inactive object both take a camera out of the choice. Once
    // enabled again, the first is found while the second is still inactive.
    first->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), second);
    second->GetGameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    first->SetEnabled(true);
    EXPECT_EQ(Camera::Main(), first);
    // The check comes after the flush, when the destroyed object is gone. The two cameras left are
    // untagged or inactive, so there is nothing to return.
    Object::Destroy(&first->GetGameObject());
    world.FlushDestroyed();
    EXPECT_EQ(Camera::Main(), nullptr);
    (void)other;
}

TEST_F(CameraMath, WorldToViewportFollowsEveryChangeOfTheCamera) {
    // Asked once first, so a kept view would answer each step below with the old one.
    Camera* cam = MakeCamera({0, 0, -10}, {0, 0, 0});
    // The point must lie off the view axis: one on the axis stays at the centre whatever the
    // field, aspect or size, and those steps would see no change.
    const Vector3 point{2, 1, 0};
    Vector3 last = cam->WorldToViewport(point);
    // Compares exactly, without a tolerance, and then keeps the new answer, so each step is held
    // against the one before it.
    const auto changed = [&](const char* what) {
        const Vector3 now = cam->WorldToViewport(point);
        EXPECT_FALSE(now == last) << what;
        last = now;
    };
    cam->GetTransform().SetPosition({1, 0, -10});
    changed("moved");
    cam->GetTransform().SetEulerAngles({0, 5, 0});
    changed("turned");
    GameObject* rig = GameObject::Create("Rig");
    cam->GetTransform().SetParent(&rig->GetTransform());
    rig->GetTransform().SetPosition({0, 3, 0});
    changed("its parent moved");
    // The field of view has to change while the camera is still in perspective, and the
    // orthographic size after the switch, since each acts in its own mode.
    cam->fieldOfView = 40.f;
    changed("field of view");
    // The aspect goes from 0.5625 to 1, which pulls x toward the centre and leaves y as it was.
    Screen::SetSize(1000, 1000);
    changed("aspect");
    cam->orthographic = true;
    changed("orthographic");
    cam->orthographicSize = 9.f;
    changed("orthographic size");
    Screen::SetSize(1080, 1920);
}
