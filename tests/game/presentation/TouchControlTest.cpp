// The touch control over a real stick: injected pointer input moves the stick and the
// component reports direction, heading and speed; release and hiding reset it; the stick's
// curve and rotation are taken at each move start; showing it again does not listen twice.

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/log/LogCapture.h"
#include "game/presentation/TouchControlComponent.h"
#include "packages/joystick/VirtualJoystick.h"

namespace {

using eng::Vector2;
using Korvane::TouchControlComponent;

// A 1080×1920 overlay canvas under the component's object, hidden as in the launch scene; the
// touch area is its lower half; the stick's base (range 100) sits at (540, 400).
class TouchControl : public ::testing::Test {
protected:
    // The world member is declared before this reference, so the input system exists by the time
    // the reference binds to its state; with the two members swapped, the world would be used
    // before it is built.
    TouchControl() : input(world.AddSystem<eng::InputSystem>().State()) {
        eng::RegisterCoreComponents(eng::ComponentRegistry::Instance());
        eng::GameObject::Create("EventSystem")->AddComponent<eng::EventSystem>();
        auto* owner = eng::GameObject::Create("Framework");
        canvas = eng::GameObject::Create("TouchCanvas", &owner->GetTransform());
        canvas->AddComponent<eng::RectTransform>();
        canvas->AddComponent<eng::Canvas>();
        canvas->AddComponent<eng::CanvasScaler>()->referenceResolution = {1080, 1920};
        canvas->AddComponent<eng::GraphicRaycaster>();
        // Anchors from (0, 0) to (1, 0.5) stretch the area over the lower 960 of the 1920 units.
        // The base below is anchored at the bottom centre with an offset of (0, 400), which gives
        // 1080 × 0.5 = 540 across and 400 up.
        auto* area = Node("Area", canvas->GetTransform(), {0, 0}, {1, 0.5f}, {});
        area->GetGameObject().AddComponent<eng::Image>()->SetColor(eng::Color::Clear());
        auto* base = Node("Base", *area, {0.5f, 0}, {0.5f, 0}, {0, 400});
        // Half of this width is the stick's range of 100, so a pointer 50 away from the centre
        // counts as half a push.
        base->SetSizeDelta({200, 200});
        stick = area->GetGameObject().AddComponent<pkg::VirtualJoystick>();
        stick->background = base;
        stick->handle = Node("Knob", *base, {0.5f, 0.5f}, {0.5f, 0.5f}, {});
        stick->floating = false;
        // The canvas is hidden before the component exists, so each test starts from the hidden
        // state and has to show the stick itself.
        canvas->SetActive(false);
        touch = owner->AddComponent<TouchControlComponent>();
        touch->m_TouchCanvas = &canvas->GetTransform();
        Frame();
    }
    static eng::RectTransform* Node(const char* name, eng::Transform& parent, Vector2 aMin, Vector2 aMax, Vector2 pos) {
        auto* rt = eng::GameObject::Create(name, &parent)->AddComponent<eng::RectTransform>();
        rt->Set(aMin, aMax, {0.5f, 0.5f}, {0, 0}, pos);
        return rt;
    }
    void Frame() { world.Step(1.f / 60.f); }
    // Injects one event for pointer 0 and steps the world, so the result can be read as soon as
    // this returns. Every phase gets a frame of its own.
    void Pointer(eng::PointerPhase phase, Vector2 p) {
        input.InjectPointer(0, phase, p);
        Frame();
    }
    static void ExpectVector(Vector2 a, Vector2 b) {
        EXPECT_NEAR(a.x, b.x, 1e-4f);
        EXPECT_NEAR(a.y, b.y, 1e-4f);
    }

    eng::World world;
    eng::InputState& input;
    eng::GameObject* canvas = nullptr;
    pkg::VirtualJoystick* stick = nullptr;
    TouchControlComponent* touch = nullptr;
};

TEST_F(TouchControl, PointerInputSteersAndReleaseStops) {
    touch->ActiveMoveJoystick(true);
    EXPECT_TRUE(canvas->ActiveSelf());
    struct Case {
        Vector2 at;
        Vector2 direction;
        float heading;
        float speed;  // linear curve at min(length + 0.25, 1)
    };
    const Case cases[] = {
        {{540, 450}, {0, 0.5f}, 0.f, 0.75f},     // half up
        {{590, 400}, {0.5f, 0}, 90.f, 0.75f},    // half right
        {{240, 400}, {-1, 0}, -90.f, 1.f},       // far left, clamped to length 1
        {{540, 300}, {0, -1}, 180.f, 1.f},       // full down
    };
    // The touch starts on the base's centre and stays down through all the cases, so each
    // direction has to come from the distance to the base and not from the previous position. For
    // example (540, 450) is 50 above the centre: 50 / 100 = 0.5, and 0.5 + 0.25 gives speed 0.75.
    // At (240, 400) the raw value is -3, cut to -1.
    Pointer(eng::PointerPhase::Began, {540, 400});
    for (const Case& c : cases) {
        Pointer(eng::PointerPhase::Moved, c.at);
        ExpectVector(touch->moveForward, c.direction);
        // Heading is in degrees, clockwise from straight up: right is 90, left is -90 and down is
        // 180.
        EXPECT_NEAR(touch->Heading(), c.heading, 1e-3f);
        EXPECT_NEAR(touch->SpeedScale(), c.speed, 1e-4f);
    }
    // The release happens where the last move ended, still a full push from the centre, so the
    // zeros below come from the end of the touch and not from the pointer's position.
    Pointer(eng::PointerPhase::Ended, {540, 300});
    ExpectVector(touch->moveForward, {0, 0});
    EXPECT_EQ(touch->SpeedScale(), 0.f);
}

TEST_F(TouchControl, HidingWhileHeldResetsAtOnce) {
    touch->ActiveMoveJoystick(true);
    Pointer(eng::PointerPhase::Began, {540, 400});
    Pointer(eng::PointerPhase::Moved, {600, 400});
    // Stops the test here if the stick did not move, since the zero check after hiding would then
    // prove nothing.
    ASSERT_GT(touch->moveForward.x, 0.f);
    touch->ActiveMoveJoystick(false);
    // No frame runs between hiding and this check, so the reset has to happen inside the call
    // itself.
    ExpectVector(touch->moveForward, {0, 0});
    EXPECT_FALSE(canvas->ActiveSelf());
    Pointer(eng::PointerPhase::Moved, {640, 400});  // the hidden stick sends nothing
    ExpectVector(touch->moveForward, {0, 0});
}

TEST_F(TouchControl, CurveAndRotationAreTakenAtEachMoveStart) {
    touch->ActiveMoveJoystick(true);
    stick->additionalRotation = 10.f;
    // Set after the control is shown but before the touch begins, so the values below fail if the
    // curve is read at showing time. A full push gives min(1 + 0.25, 1) = 1, which this curve maps
    // to 2.
    stick->moveCurve = eng::Curve::Linear(0.f, 0.f, 1.f, 2.f);
    Pointer(eng::PointerPhase::Began, {540, 400});
    Pointer(eng::PointerPhase::Moved, {540, 500});
    EXPECT_NEAR(touch->Heading(), 10.f, 1e-3f);
    EXPECT_NEAR(touch->SpeedScale(), 2.f, 1e-4f);
    // A curve changed during a touch waits for the next one; the rotation follows every move.
    stick->moveCurve = eng::Curve::Linear(0.f, 0.f, 1.f, 3.f);
    stick->additionalRotation = 20.f;
    // The push is now 0.9, and 0.9 + 0.25 is still capped at 1. The speed therefore shows plainly
    // which curve is in use: 2 for the old one, 3 for the new one.
    Pointer(eng::PointerPhase::Moved, {540, 490});
    EXPECT_NEAR(touch->SpeedScale(), 2.f, 1e-4f);
    EXPECT_NEAR(touch->Heading(), 20.f, 1e-3f);
    Pointer(eng::PointerPhase::Ended, {540, 490});
    Pointer(eng::PointerPhase::Began, {540, 400});
    Pointer(eng::PointerPhase::Moved, {540, 500});
    EXPECT_NEAR(touch->SpeedScale(), 3.f, 1e-4f);
}

TEST_F(TouchControl, ShowingAgainListensOnce) {
    // Adding listeners on every showing would leave three of each here. The loop ends with the
    // control hidden, so the counts of one also show that hiding leaves the listeners in place.
    for (int i = 0; i < 3; ++i) {
        touch->ActiveMoveJoystick(true);
        touch->ActiveMoveJoystick(false);
    }
    EXPECT_EQ(stick->moved.Count(), 1u);
    EXPECT_EQ(stick->moveStarted.Count(), 1u);
    EXPECT_EQ(stick->moveEnded.Count(), 1u);
    touch->SetCameraFollow(true);
    touch->SetCamera({1, 2, 3});
    EXPECT_TRUE(stick->cameraFollow);
    EXPECT_EQ(stick->followOffset.z, 3.f);
}

TEST_F(TouchControl, WithoutAStickItWarnsAndStaysStill) {
    // The stick sits on the touch area's object, so the base and knob below it go too, while the
    // canvas stays. A frame passes before the control is shown.
    eng::Object::Destroy(&stick->GetGameObject());
    Frame();
    // Capturing starts after that frame, so the warning has to come from the showing call.
    fw::LogCapture log;
    touch->ActiveMoveJoystick(true);
    EXPECT_TRUE(log.Contains(fw::LogLevel::Warning, "no joystick"));
    EXPECT_TRUE(canvas->ActiveSelf());
    ExpectVector(touch->moveForward, {0, 0});
}

}  // namespace
