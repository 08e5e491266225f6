/*
 * Drives a virtual joystick with injected pointers, keys and axis values, and checks the events it
 * sends and where its parts sit. The fixture builds a world with an event system and a canvas
 * holding the touch area, base and knob, and its listeners record start and end events in one list
 * and move vectors in another. Its tests inject input, step the world a frame at a time and read
 * those records. The registration test needs no world and looks the component's fields up by name.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "packages/joystick/VirtualJoystick.h"

using eng::Vector2;

namespace {

// A 1080×1920 overlay canvas; the touch area is its lower half; the stick's base (range 100)
// sits at (540, 400).
class Joystick : public ::testing::Test {
protected:
    // The reference can be bound here because world is declared before input, so it is already
    // built.
    Joystick() : input(world.AddSystem<eng::InputSystem>().State()) {
        eng::GameObject::Create("EventSystem")->AddComponent<eng::EventSystem>();
        auto* canvasGo = eng::GameObject::Create("TouchCanvas");
        canvasGo->AddComponent<eng::RectTransform>();
        canvasGo->AddComponent<eng::Canvas>();
        canvasGo->AddComponent<eng::GraphicRaycaster>();
        auto* area = Node("Area", canvasGo->GetTransform(), {0, 0}, {1, 0.5f}, {});
        area->GetGameObject().AddComponent<eng::Image>()->SetColor(eng::Color::Clear());
        // Anchored at the area's bottom centre, x = 0.5 · 1080 = 540, so the offset (0, 400) puts
        // it at (540, 400).
        base = Node("Base", *area, {0.5f, 0}, {0.5f, 0}, {0, 400});
        base->SetSizeDelta({200, 200});
        knob = Node("Knob", *base, {0.5f, 0.5f}, {0.5f, 0.5f}, {});
        stick = area->GetGameObject().AddComponent<pkg::VirtualJoystick>();
        stick->background = base;
        stick->handle = knob;
        stick->moveStarted.AddListener([this] { log.push_back("start"); });
        stick->moved.AddListener([this](Vector2 v) { moves.push_back(v); });
        stick->moveEnded.AddListener([this] { log.push_back("end"); });
        // One frame passes before a test injects anything, so the tests begin with a stick that
        // has already been stepped.
        Frame();
    }
    static eng::RectTransform* Node(const char* name, eng::Transform& parent, Vector2 aMin, Vector2 aMax, Vector2 pos) {
        auto* rt = eng::GameObject::Create(name, &parent)->AddComponent<eng::RectTransform>();
        rt->Set(aMin, aMax, {0.5f, 0.5f}, {0, 0}, pos);
        return rt;
    }
    void Frame() { world.Step(1.f / 60.f); }
    // Injects one phase and steps at once, so that two phases sent through here never share a
    // frame.
    void Pointer(eng::PointerPhase phase, Vector2 p, int id = 0) {
        input.InjectPointer(id, phase, p);
        Frame();
    }
    static void ExpectVector(Vector2 a, Vector2 b) {
        EXPECT_NEAR(a.x, b.x, 1e-4f);
        EXPECT_NEAR(a.y, b.y, 1e-4f);
    }

    // The records outlive the world: its teardown still ends a move.
    std::vector<std::string> log;
    std::vector<Vector2> moves;
    // Keep this below the two lists: members are destroyed in reverse order, and the listeners
    // write to the lists through the captured this.
    eng::World world;
    eng::InputState& input;
    eng::RectTransform* base = nullptr;
    eng::RectTransform* knob = nullptr;
    pkg::VirtualJoystick* stick = nullptr;
};

}  // namespace

TEST_F(Joystick, PointerStartsMovesClampsAndEnds) {
    // With floating off the base stays at (540, 400), so the expected vector is the finger's
    // offset from there divided by 100.
    stick->floating = false;
    Pointer(eng::PointerPhase::Began, {540, 400});
    EXPECT_EQ(log, (std::vector<std::string>{"start"}));
    // A press on the exact centre still sends one move, with a zero vector.
    ASSERT_EQ(moves.size(), 1u);
    ExpectVector(moves.back(), {0, 0});
    Pointer(eng::PointerPhase::Moved, {590, 400});
    ExpectVector(moves.back(), {0.5f, 0});
    ExpectVector(knob->GetAnchoredPosition(), {50, 0});
    Pointer(eng::PointerPhase::Moved, {540 - 300, 400 + 400});  // far away: length 1, same direction
    // The offset (-300, 400) has length 500, so at length 1 it becomes (-300/500, 400/500).
    ExpectVector(moves.back(), {-0.6f, 0.8f});
    EXPECT_EQ(stick->PointerId(), 0);
    Pointer(eng::PointerPhase::Ended, {240, 800});
    EXPECT_EQ(log, (std::vector<std::string>{"start", "end"}));
    ExpectVector(knob->GetAnchoredPosition(), {0, 0});
    ExpectVector(stick->GetVector(), {0, 0});
}

TEST_F(Joystick, FloatingBaseJumpsUnderTheFingerAndReturns) {
    Pointer(eng::PointerPhase::Began, {300, 200});
    // The anchor is at x = 540, so a base under a finger at x = 300 has an anchored x of -240.
    ExpectVector(base->GetAnchoredPosition(), {300 - 540, 200});
    ExpectVector(moves.back(), {0, 0});
    Pointer(eng::PointerPhase::Moved, {300, 280});
    // The finger is 80 above the base's new place, and 80/100 = 0.8.
    ExpectVector(moves.back(), {0, 0.8f});
    Pointer(eng::PointerPhase::Ended, {300, 280});
    ExpectVector(base->GetAnchoredPosition(), {0, 400});
}

TEST_F(Joystick, KeysAndStickDriveTheSameEvents) {
    input.InjectKey(eng::Key::D, true);
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"start"}));
    ExpectVector(moves.back(), {1, 0});
    input.InjectKey(eng::Key::W, true);
    Frame();
    // D and W together give (1, 1), of length √2; dividing by that gives 0.7071 on both axes.
    ExpectVector(moves.back(), {0.70710677f, 0.70710677f});  // diagonal clamped to length 1
    const std::size_t count = moves.size();
    Frame();
    EXPECT_EQ(moves.size(), count);  // unchanged keys send nothing new
    input.InjectKey(eng::Key::D, false);
    input.InjectKey(eng::Key::W, false);
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"start", "end"}));

    input.SetAxis("Vertical", -0.5f);  // a gamepad stick half down
    Frame();
    ExpectVector(moves.back(), {0, -0.5f});
    // A finger takes over from the axis, which is ignored until the finger lifts.
    stick->floating = false;
    Pointer(eng::PointerPhase::Began, {640, 400});
    ExpectVector(moves.back(), {1, 0});
    // After the keys' pair come the axis's start, then an end and a new start as the finger takes
    // over.
    EXPECT_EQ(log, (std::vector<std::string>{"start", "end", "start", "end", "start"}));
    Pointer(eng::PointerPhase::Ended, {640, 400});
    // The axis still holds -0.5, so once the finger is up it drives the stick again without a new
    // SetAxis.
    Frame();
    ExpectVector(moves.back(), {0, -0.5f});
}

TEST_F(Joystick, RestartIsSilentAndDeactivationEndsAHeldMove) {
    Pointer(eng::PointerPhase::Began, {540, 400});
    Pointer(eng::PointerPhase::Moved, {600, 400});
    stick->Restart();
    EXPECT_FALSE(stick->IsMoving());
    // Restart drops the move without sending an end, so the list still holds just the start.
    EXPECT_EQ(log, (std::vector<std::string>{"start"}));
    ExpectVector(knob->GetAnchoredPosition(), {0, 0});
    // Lifts the finger that was still down, so that the next Began is a fresh press.
    Pointer(eng::PointerPhase::Ended, {600, 400});

    Pointer(eng::PointerPhase::Began, {540, 400});
    // The parent is the canvas object. The end event is expected during this call, as no frame is
    // stepped before the checks.
    stick->GetGameObject().GetParentObject()->SetActive(false);
    EXPECT_EQ(log.back(), "end");
    ExpectVector(stick->GetVector(), {0, 0});
}

TEST(JoystickRegistration, SettingsAreContentFields) {
    auto& registry = eng::ComponentRegistry::Instance();
    pkg::RegisterJoystickComponents(registry);
    const eng::ComponentType* type = registry.Find("VirtualJoystick");
    ASSERT_NE(type, nullptr);
    for (const char* field : {"moveCurve", "additionalRotation", "cameraFollow", "followOffset", "OnMove"})
        EXPECT_NE(type->FindField(field), nullptr) << field;
}
