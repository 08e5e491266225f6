/*
 * Drives widgets with simulated pointer, wheel and key input and checks the callbacks and state
 * that result. The fixture builds one canvas with a button whose clicks go into a shared log;
 * tests add their own widgets and read the order of events from that log. Input passes from the
 * fixture's world through the event system to the widget under the point, or to the focused text
 * field for keys. The last test covers which event system counts as current when two worlds exist.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerTrigger.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UiFixture.h"

using eng::PointerEventKind;
using eng::Vector2;

namespace {

// One canvas at the reference size (canvas units = pixels) with a 300×100 button in the middle.
class Routing : public ::testing::Test {
protected:
    // The button covers x 390 to 690 and y 910 to 1010; widgets added by the tests sit above or
    // below that band so that it does not take their input.
    Routing() {
        events = ui.MakeEventSystem();
        canvas = ui.MakeCanvas("Canvas");
        button = MakeButton("Button", canvas->GetTransform(), {300, 100}, {});
        button->onClick.AddListener([this] { log.push_back("click"); });
    }
    static eng::Button* MakeButton(const char* name, eng::Transform& parent, Vector2 size, Vector2 pos) {
        auto* rt = uitest::UiWorld::MakeBox(name, parent, size, pos);
        // The image gives the ray cast something to hit and is also what the button tints,
        // although nothing here links the two explicitly.
        rt->GetGameObject().AddComponent<eng::Image>();
        return rt->GetGameObject().AddComponent<eng::Button>();
    }
    // Logs each listed event as the object's name and the numeric value of its kind, such as
    // "Button:4" for a press. The strings expected by the tests therefore depend on the numbering
    // of PointerEventKind.
    eng::PointerTrigger* Trigger(eng::GameObject& go, std::initializer_list<PointerEventKind> kinds) {
        auto* trigger = go.AddComponent<eng::PointerTrigger>();
        // The kind is captured by copy because the loop variable is gone when an event fires; the
        // game object is captured by reference and must outlive the trigger.
        for (PointerEventKind k : kinds)
            trigger->Add(k, [this, k, &go](const eng::PointerEventData&) {
                log.push_back(go.GetName() + ":" + std::to_string(static_cast<int>(k)));
            });
        return trigger;
    }

    uitest::UiWorld ui;
    eng::EventSystem* events = nullptr;
    eng::Canvas* canvas = nullptr;
    eng::Button* button = nullptr;
    std::vector<std::string> log;
    const Vector2 centre{540, 960};
};

}  // namespace

TEST_F(Routing, TapClicksOnceAndProgrammaticClickMatches) {
    ui.Tap(centre);
    EXPECT_EQ(log, (std::vector<std::string>{"click"}));
    // A click from code reports success and runs the same listener as a tap, so the log grows to
    // two.
    EXPECT_TRUE(button->Click());
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(Routing, ReleaseElsewhereOrWhileNotInteractableDoesNotClick) {
    ui.Press(centre);
    // This point lies well above the button's top edge at 1010, so the press and the release are
    // over different things.
    ui.Move({540, 1500});
    ui.Release({540, 1500});
    EXPECT_TRUE(log.empty());

    button->SetInteractable(false);
    ui.Tap(centre);
    EXPECT_FALSE(button->Click());
    // The button's own flag is restored first, so the refusals that follow can come only from the
    // group.
    button->SetInteractable(true);
    button->GetGameObject().AddComponent<eng::CanvasGroup>()->SetInteractable(false);
    ui.Tap(centre);
    EXPECT_FALSE(button->Click());
    EXPECT_TRUE(log.empty());
}

TEST_F(Routing, ColourTintFollowsPressAndDisable) {
    auto* image = button->GetGameObject().GetComponent<eng::Image>();
    ui.Press(centre);
    EXPECT_EQ(image->GetTint(), button->colors.pressedColor);
    ui.Release(centre);
    EXPECT_EQ(image->GetTint(), button->colors.normalColor);
    button->SetInteractable(false);
    EXPECT_EQ(image->GetTint(), button->colors.disabledColor);
    // Back to interactable, so the disabled colour checked below must come from the group. No
    // frame runs in between: the tint has to change as soon as the group does.
    button->SetInteractable(true);
    auto* group = canvas->GetGameObject().AddComponent<eng::CanvasGroup>();
    group->SetInteractable(false);  // a group above disables it too
    EXPECT_EQ(image->GetTint(), button->colors.disabledColor);
}

// A pointer-down entry fires on the press, before any release; enter and exit bracket the touch.
TEST_F(Routing, TriggerEntriesFireInOrder) {
    // Down is registered before Enter, yet the log shows enter first: the order comes from the
    // pointer's progress and not from registration.
    Trigger(button->GetGameObject(), {PointerEventKind::Down, PointerEventKind::Enter, PointerEventKind::Exit});
    ui.Press(centre);
    EXPECT_EQ(log, (std::vector<std::string>{"Button:1", "Button:4"}));  // enter, down
    EXPECT_TRUE(events->IsPointerOverUI(0));
    ui.Release(centre);
    // On release the click is raised before the exit.
    EXPECT_EQ(log, (std::vector<std::string>{"Button:1", "Button:4", "click", "Button:2"}));
    EXPECT_FALSE(events->IsPointerOverUI(0));
}

// Dragging a button inside a scroll view scrolls it and cancels the button's click; the drag
// starts only past the threshold.
TEST_F(Routing, DragGoesToTheScrollViewAndCancelsTheClick) {
    auto* view = uitest::UiWorld::MakeBox("View", canvas->GetTransform(), {400, 400}, {0, -500});
    view->GetGameObject().AddComponent<eng::Image>();
    auto* scroll = view->GetGameObject().AddComponent<eng::ScrollRect>();
    auto* content = uitest::UiWorld::MakeNode("Content", *view, {0, 1}, {1, 1}, {0.5f, 1}, {0, 1000}, {});
    scroll->content = content;
    scroll->horizontal = false;
    // With inertia the content could keep gliding after the release and in the later frame, and
    // the exact offsets 120 and 90 would not hold.
    scroll->inertia = false;
    eng::Button* item = MakeButton("Item", *content, {300, 100}, {});
    item->onClick.AddListener([this] { log.push_back("item"); });
    // This gives y 160, which is below the view's bottom edge at 260. The item can still be
    // pressed there because the scene has no mask.
    const Vector2 itemCentre{540, 460 + 200 - 500};  // content top at the view top; item centred 500 below it

    ui.Press(itemCentre);
    ui.Move(itemCentre + Vector2{0, 5});  // under the 10 px threshold: no drag yet
    EXPECT_FALSE(scroll->IsDragging());
    ui.Move(itemCentre + Vector2{0, 20});  // the drag begins here, from here
    EXPECT_TRUE(scroll->IsDragging());
    ui.Move(itemCentre + Vector2{0, 140});
    // The content has moved up by 120, so the item now spans y 230 to 330 and the release at y 300
    // is still over it. The missing click is thus due to the drag and not to leaving the button.
    ui.Release(itemCentre + Vector2{0, 140});
    EXPECT_FALSE(scroll->IsDragging());
    // Movement counts from where the drag began, not from the press: 140 - 20 = 120.
    EXPECT_NEAR(content->GetAnchoredPosition().y, 120.f, 1e-3f);
    EXPECT_TRUE(log.empty());

    // A positive wheel amount moves the content back towards its top: 120 - 30 = 90.
    events->InjectScroll({540, 460}, {0, 30});  // over the view
    ui.Frame();
    EXPECT_NEAR(content->GetAnchoredPosition().y, 90.f, 1e-3f);
}

TEST_F(Routing, SliderFollowsThePointerAndRaisesValueChanged) {
    auto* track = uitest::UiWorld::MakeBox("Slider", canvas->GetTransform(), {500, 40}, {0, 400});
    track->GetGameObject().AddComponent<eng::Image>();
    auto* slider = track->GetGameObject().AddComponent<eng::Slider>();
    auto* area = uitest::UiWorld::MakeNode("Handle Area", *track, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    auto* handle = uitest::UiWorld::MakeNode("Handle", *area, {0, 0}, {0, 1}, {0.5f, 0.5f}, {20, 0}, {});
    auto* fill = uitest::UiWorld::MakeNode("Fill", *area, {0, 0}, {0, 1}, {0.5f, 0.5f}, {}, {});
    slider->handleRect = handle;
    slider->fillRect = fill;
    slider->SetMinValue(0);
    slider->SetMaxValue(10);
    std::vector<float> values;
    // Added after the range is set, so the list holds only changes made from here on.
    slider->onValueChanged.AddListener([&](float v) { values.push_back(v); });

    // The track spans x 290 to 790, so 125 of its 500 pixels give 0.25, or 2.5 on the 0 to 10
    // range. The press alone moves the value, though it lands away from the handle.
    ui.Press({290 + 125, 1360});  // a quarter along
    EXPECT_NEAR(slider->GetValue(), 2.5f, 1e-4f);
    ui.Move({290 + 400, 1360});
    EXPECT_NEAR(slider->GetNormalizedValue(), 0.8f, 1e-4f);
    EXPECT_NEAR(handle->GetAnchorMin().x, 0.8f, 1e-4f);
    EXPECT_NEAR(fill->GetAnchorMax().x, 0.8f, 1e-4f);
    ui.Move({2000, 1360});  // past the end clamps
    EXPECT_EQ(slider->GetValue(), 10.f);
    ui.Release({2000, 1360});
    // One entry each for 2.5, 8 and 10; the release does not change the value and adds none.
    EXPECT_EQ(values.size(), 3u);

    slider->SetWholeNumbers(true);
    slider->SetValue(3.5f);  // half to even
    EXPECT_EQ(slider->GetValue(), 4.f);
    slider->SetValueWithoutNotify(1.f);
    // Still the rounded 4 from SetValue: the listener received neither the raw 3.5 nor the silent
    // change to 1.
    EXPECT_EQ(values.back(), 4.f);
}

TEST_F(Routing, ToggleFlipsAndTextInputTakesKeys) {
    auto* toggleNode = uitest::UiWorld::MakeBox("Toggle", canvas->GetTransform(), {100, 100}, {0, 300});
    toggleNode->GetGameObject().AddComponent<eng::Image>();
    auto* toggle = toggleNode->GetGameObject().AddComponent<eng::Toggle>();
    auto* check = uitest::UiWorld::MakeBox("Check", *toggleNode, {50, 50});
    toggle->graphic = check->GetGameObject().AddComponent<eng::Image>();
    // Starts in the on state so that the tap has to switch it off and disable the check image with
    // it.
    toggle->SetIsOn(true);
    ui.Tap({540, 1260});
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_FALSE(toggle->graphic->IsEnabled());

    auto* field = uitest::UiWorld::MakeBox("Input", canvas->GetTransform(), {400, 80}, {0, -300});
    field->GetGameObject().AddComponent<eng::Image>();
    auto* input = field->GetGameObject().AddComponent<eng::TextInput>();
    auto* label = uitest::UiWorld::MakeBox("Label", *field, {400, 80});
    input->textComponent = label->GetGameObject().AddComponent<eng::Text>();
    input->characterLimit = 4;
    std::string submitted;
    input->onSubmit.AddListener([&](const std::string& s) { submitted = s; });

    ui.Tap({540, 660});
    ASSERT_TRUE(input->IsFocused());
    // Shift is held in the same frame as the letters, which makes them upper case.
    for (eng::Key k : {eng::Key::LeftShift, eng::Key::H, eng::Key::I}) ui.input.InjectKey(k, true);
    ui.Frame();
    ui.input.InjectKey(eng::Key::LeftShift, false);
    ui.input.InjectKey(eng::Key::H, false);
    ui.input.InjectKey(eng::Key::I, false);
    ui.Frame();
    // Two of the four places are taken by "HI", so only the first two syllables fit. The limit
    // counts code points, not bytes: each syllable takes three bytes in UTF-8.
    input->InsertText("한국어");  // cut to four code points
    EXPECT_EQ(input->GetText(), "HI한국");
    ui.input.InjectKey(eng::Key::Backspace, true);
    ui.Frame();
    // Backspace removes a whole code point, never a part of its UTF-8 bytes.
    EXPECT_EQ(input->GetText(), "HI한");
    EXPECT_EQ(input->textComponent->GetText(), "HI한");
    ui.input.InjectKey(eng::Key::Return, true);
    ui.Frame();
    EXPECT_EQ(submitted, "HI한");
    EXPECT_FALSE(input->IsFocused());
}

// Two worlds in one process each route through their own event system: making, disabling or
// destroying one world's leaves the other's current there.
TEST(EventSystemCurrent, EachWorldHasItsOwnLiveEventSystem) {
    uitest::UiWorld a;
    eng::EventSystem* first = a.MakeEventSystem();
    {
        uitest::UiWorld b;  // current now
        // Null although the first world has a live event system: the lookup follows the current
        // world and does not fall back to another.
        EXPECT_EQ(eng::EventSystem::Current(), nullptr);
        eng::EventSystem* second = b.MakeEventSystem();
        EXPECT_EQ(eng::EventSystem::Current(), second);
        a.world.MakeCurrent();
        EXPECT_EQ(eng::EventSystem::Current(), first);
        b.world.MakeCurrent();
        second->GetGameObject().SetActive(false);
        EXPECT_EQ(eng::EventSystem::Current(), nullptr);
        second->GetGameObject().SetActive(true);
        EXPECT_EQ(eng::EventSystem::Current(), second);
    }
    // Destroying the current world does not bring back the earlier one; it has to be made current
    // again by hand.
    EXPECT_EQ(eng::EventSystem::Current(), nullptr);  // no world is current
    a.world.MakeCurrent();
    EXPECT_EQ(eng::EventSystem::Current(), first);
}
