// The component tree: parts found by path, index and object; the registry by path and exact
// class; inert wrappers over missing widgets; enable, disable and deletion; sorting of inner
// canvases; the show and hide player.

#include <string>
#include <vector>

#include "UiFrameworkFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextInput.h"
#include "game/ui/framework/UIAnimation.h"
#include "game/ui/framework/UIButton.h"
#include "game/ui/framework/UICanvas.h"
#include "game/ui/framework/UIImage.h"
#include "game/ui/framework/UIInput.h"
#include "game/ui/framework/UISlider.h"
#include "game/ui/framework/UIText.h"
#include "game/ui/framework/UIToggleButton.h"
#include "game/ui/framework/UIWindowNames.h"

using namespace Korvane;

namespace {

// Counts its frames while enabled.
class Ticker : public UIBaseComponent {
public:
    // The FrameTickHook flag is how a component asks for FrameTick calls. The locator is moved on
    // to the base class, which resolves it to a scene object.
    Ticker(IHolder* holder, UILocator var_arg) : UIBaseComponent(holder, std::move(var_arg), FrameTickHook) {}
    int ticks = 0;

protected:
    void FrameTick() override { ++ticks; }
};

// Each test gets a small panel of scene objects and a root container wrapped around it. The
// panel's children are, in order, Bg, Buy, Volume, Name and Empty. Tests that locate a part by
// index depend on that order.
class ComponentTreeTest : public KorvaneUiTest::UiFrameworkTest {
protected:
    void SetUp() override {
        UiFrameworkTest::SetUp();
        panel = Node("Panel", nullptr);
        // The innermost call runs first, so this builds Bg under the panel, then DollarIcon, then
        // DollarNum. The result is the path Bg/DollarIcon/DollarNum.
        eng::GameObject* num = Node("DollarNum", Node("DollarIcon", Node("Bg", panel)));
        num->AddComponent<eng::Text>()->SetText("120");
        buy = Node("Buy", panel);
        buy->AddComponent<eng::Image>();
        button = buy->AddComponent<eng::Button>();
        Node("Label", buy)->AddComponent<eng::Text>()->SetText("Buy");
        Node("Volume", panel)->AddComponent<eng::Slider>()->SetValue(0.25f);
        Node("Name", panel)->AddComponent<eng::TextInput>()->SetText("Korvane");
        // Has a RectTransform but no widget. Wrappers placed on it show what happens when the
        // object exists and the native part does not.
        Node("Empty", panel);
        // The root has no holder and is given its scene object directly. Paths and indices passed
        // to its AddComponent are resolved from the panel.
        root = std::make_unique<UIBaseContainer>(nullptr, panel);
        root->OnCreate({});
    }
    void TearDown() override {
        // The component tree is deleted before the base fixture is torn down because its
        // components point at scene objects. The check covers a SetUp that stopped before the root
        // was made.
        if (root) root->Delete();
        root.reset();
        UiFrameworkTest::TearDown();
    }
    // A null parent makes a top-level object. Each node gets a RectTransform because the wrappers
    // read their layout through it.
    static eng::GameObject* Node(const char* name, eng::GameObject* parent) {
        eng::GameObject* go = eng::GameObject::Create(name, parent ? &parent->GetTransform() : nullptr);
        go->AddComponent<eng::RectTransform>();
        return go;
    }

    // Borrowed pointers into the scene. Only the root container below is owned by the fixture.
    eng::GameObject* panel = nullptr;
    eng::GameObject* buy = nullptr;
    eng::Button* button = nullptr;
    std::unique_ptr<UIBaseContainer> root;
};

}  // namespace

TEST_F(ComponentTreeTest, PartsAreFoundByPathIndexAndObjectAndRegisteredUnderTheirPath) {
    // The component is registered under the whole path it was given, not under the name of the
    // object at its end.
    auto* money = root->AddComponent<UIText>("Bg/DollarIcon/DollarNum");
    EXPECT_EQ(money->GetName(), "Bg/DollarIcon/DollarNum");
    EXPECT_EQ(root->GetComponent<UIText>("Bg/DollarIcon/DollarNum"), money);
    EXPECT_EQ(money->GetText(), "120");
    money->SetText("12.34K");
    EXPECT_EQ(money->NativeText()->GetText(), "12.34K");
    EXPECT_EQ(money->GetRectTransform(), &money->GetGameObject()->GetTransform());

    // The locator's kind follows from the argument's type, hence the explicit int32_t. Indices
    // start at 0, so 2 is Volume, and the component takes the name of the object it finds.
    auto* byIndex = root->AddComponent<UISlider>(int32_t{2});
    EXPECT_EQ(byIndex->GetName(), "Volume");
    EXPECT_FLOAT_EQ(byIndex->GetValue(), 0.25f);
    auto* byObject = root->AddComponent<UIInput>(&panel->GetTransform().Find("Name")->GetGameObject());
    EXPECT_EQ(byObject->GetName(), "Name");
    EXPECT_EQ(byObject->GetText(), "Korvane");
    // The empty path is the holder's own part.
    EXPECT_EQ(root->AddComponent<UIBaseComponent>(std::string())->GetGameObject(), panel);
    // A label below the part is found too.
    EXPECT_EQ(root->AddComponent<UIText>("Buy")->GetText(), "Buy");
}

TEST_F(ComponentTreeTest, ThePathRegistryMatchesClassesExactlyAndKeepsRegistrationOrder) {
    // Two components of different classes share the path "Buy". Their order of registration
    // decides what the lookups without a class return.
    auto* btn = root->AddComponent<UIButton>("Buy");
    auto* img = root->AddComponent<UIImage>("Buy");
    auto* label = root->AddComponent<UIText>("Bg/DollarIcon/DollarNum");
    EXPECT_EQ(root->GetComponent("Buy"), btn);  // the first registered
    EXPECT_EQ(root->GetComponent<UIImage>("Buy"), img);
    EXPECT_EQ(root->GetComponent<UIToggleButton>("Buy"), nullptr);  // a subclass is another class
    EXPECT_EQ(root->GetComponent<UIButton>("Nope"), nullptr);
    EXPECT_EQ(root->GetComponents("Buy"), (std::vector<UIBaseComponent*>{btn, img}));
    EXPECT_TRUE(root->GetComponents("Nope").empty());
    EXPECT_EQ(root->GetComponents<UIText>(), (std::vector<UIText*>{label}));
    EXPECT_EQ(root->GetComponentsCount(), 3);
    std::vector<UIBaseComponent*> walked;
    // A callback that returns true ends the walk. The label, registered third, must therefore be
    // missing from the list.
    root->Walk([&](UIBaseComponent* c) {
        walked.push_back(c);
        return c == img;  // stops here
    });
    EXPECT_EQ(walked, (std::vector<UIBaseComponent*>{btn, img}));

    EXPECT_TRUE(root->RemoveComponent<UIImage>("Buy"));
    EXPECT_EQ(root->GetComponents("Buy"), (std::vector<UIBaseComponent*>{btn}));
    EXPECT_EQ(root->GetComponentsCount(), 2);
    // This form goes by class over the whole container and returns how many components it removed,
    // whereas the call above removes one class at one path.
    EXPECT_EQ(root->RemoveComponents(UIComponentClass::Of<UIButton>()), 1u);
    EXPECT_TRUE(root->GetComponents("Buy").empty());

    // Renaming moves every component of the path, scene object included.
    label->SetName("Money", true);
    EXPECT_EQ(root->GetComponent<UIText>("Money"), label);
    EXPECT_EQ(root->GetComponent<UIText>("Bg/DollarIcon/DollarNum"), nullptr);
    EXPECT_EQ(label->GetGameObject()->GetName(), "Money");
}

TEST_F(ComponentTreeTest, BadLocatorsAreReportedAndWrappersWithoutWidgetsStayInert) {
    // A float is not a kind of locator. The component is still created, without a scene object,
    // and the report names the type and value it was given.
    auto* lost = root->AddComponent<UIText>(1.5f);
    EXPECT_EQ(lost->GetGameObject(), nullptr);
    EXPECT_EQ(Reports("OnCreate : error params list! float 1.5"), 1u);
    EXPECT_EQ(root->AddComponent<UIText>("Nope/Text")->GetText(), std::nullopt);
    // The panel has five children, so index 99 finds nothing and the component stays without an
    // object, just like one with an unknown path.
    EXPECT_EQ(root->AddComponent<UIText>(int32_t{99})->GetGameObject(), nullptr);
    // The object exists but has no slider, so the value reads as -1. A text that cannot be read
    // comes back as nullopt, which keeps it apart from an empty string.
    EXPECT_FLOAT_EQ(root->AddComponent<UISlider>("Empty")->GetValue(), -1.f);
    EXPECT_EQ(root->AddComponent<UIInput>("Empty")->GetText(), std::nullopt);
    auto* inert = root->AddComponent<UIButton>("Empty");
    EXPECT_FALSE(inert->GetInteractable());
    inert->SetInteractable(true);
    int clicks = 0;
    // The callback is stored in the wrapper itself, so Click() still runs it although no native
    // button exists.
    inert->SetOnClick([&clicks] { ++clicks; });
    inert->Click();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(lost->GetActive());
    // The component takes its new name before the missing object is reported, which is why the
    // message already says "Lost".
    lost->SetName("Lost", true);
    EXPECT_EQ(Reports("SetName : the scene object of Lost does not exist yet"), 1u);
}

TEST_F(ComponentTreeTest, ClickCallablesStayAttachedUntilTheirButtonIsDeleted) {
    auto* wrapped = root->AddComponent<UIButton>("Buy");
    std::vector<std::string> clicks;
    // The second argument holds values that are handed back on each click. UIArg reads entry 0 as
    // a std::string and yields something that must be dereferenced.
    wrapped->SetOnClick([&clicks](const UIArgs& args) { clicks.push_back(*UIArg<std::string>(args, 0)); },
                        {std::string("first")});
    // Setting a second callable does not detach the first from the native button. One click
    // therefore runs both, in the order they were set.
    wrapped->SetOnClick([&clicks] { clicks.push_back("second"); });
    EXPECT_TRUE(button->Click());
    EXPECT_EQ(clicks, (std::vector<std::string>{"first", "second"}));
    EXPECT_TRUE(root->RemoveComponent<UIButton>("Buy"));  // only the last one stored is detached
    clicks.clear();
    button->Click();
    EXPECT_EQ(clicks, (std::vector<std::string>{"first"}));

    auto* toggle = root->AddComponent<UIToggleButton>("Buy");
    std::vector<bool> checks;
    toggle->SetOnCheck([&checks](bool c) { checks.push_back(c); });
    // Checking a toggle switches its button's interactable state off, and unchecking restores it.
    // The callback receives the new state both times.
    toggle->SetCheck(true);
    EXPECT_FALSE(button->GetInteractable());
    toggle->SetCheck(false);
    EXPECT_TRUE(button->GetInteractable());
    EXPECT_EQ(checks, (std::vector<bool>{true, false}));
}

TEST_F(ComponentTreeTest, FrameHooksRunOnlyWhileEnabledAndSetActiveSwitchesThePart) {
    auto* ticker = root->AddComponent<Ticker>("Empty");
    Step(3);
    EXPECT_EQ(ticker->ticks, 0);  // constructed with its hooks off
    // Enabling the root reaches its components, so the ticker starts without being enabled itself.
    root->OnEnabled();
    Step(3);
    EXPECT_EQ(ticker->ticks, 3);
    root->OnDisabled();
    Step(3);
    EXPECT_EQ(ticker->ticks, 3);
    ticker->SetActive(false);
    EXPECT_FALSE(ticker->GetActive());
    EXPECT_FALSE(ticker->GetGameObject()->ActiveSelf());
    // SetActive(true) on the part starts its hooks again although the root was disabled above. The
    // two frames bring the count from 3 to 5.
    ticker->SetActive(true);
    Step(2);
    EXPECT_EQ(ticker->ticks, 5);
    // A deleted component is never called again.
    EXPECT_TRUE(root->RemoveComponent<Ticker>("Empty"));
    Step(2);
    EXPECT_EQ(root->GetComponentsCount(), 0);
}

TEST_F(ComponentTreeTest, InnerCanvasesSortAtTheirViewsBlockPlusTheirOrder) {
    AddWindowTemplate(UIWindowNames::UIPreStart, R"({"id": 2, "name": "Effect", "components": [{"type": "RectTransform"}]})");
    AddWindowTemplate(UIWindowNames::UIFailed);
    // Opened first to take the block at 2000. The window opened after it on the same layer starts
    // ten higher, at 2010.
    OpenLoaded(UIWindowNames::UIFailed);
    UIWindow* window = OpenLoaded(UIWindowNames::UIPreStart);
    ASSERT_EQ(window->View->base_order, 2010);
    // The 2 is an order relative to the view's block: 2010 + 2 = 2012. An absolute order would not
    // follow when the block moves.
    auto* inner = window->View->AddComponent<UICanvas>("Effect", {int32_t{2}});
    EXPECT_EQ(inner->NativeCanvas()->sortingOrder, 2012);
    EXPECT_TRUE(inner->NativeCanvas()->overrideSorting);
    EXPECT_EQ(inner->NativeCanvas()->sortingLayerName, "UI");
    // Reopened alone on the layer, the block and the inner canvas follow.
    manager->CloseWindow(UIWindowNames::UIFailed);
    // Opening the window again assigns its block anew, now 2000 since the layer is free. The inner
    // canvas moves to 2002 without being added a second time.
    manager->OpenWindow(UIWindowNames::UIPreStart);
    EXPECT_EQ(window->View->base_order, 2000);
    EXPECT_EQ(inner->NativeCanvas()->sortingOrder, 2002);
    EXPECT_EQ(window->View->GetComponentsCount(), 2);  // its own canvas and the inner one
}

TEST_F(ComponentTreeTest, HideWaitsForTheHideClipAndFallsBackWhenThereIsNone) {
    source.Add("Assets/GameMain/Sources/UI/Clips/Show.anim.json",
               R"({"name": "Show", "length": 0.25, "wrap": "once", "curves": [{"target": "CanvasGroup.alpha", "keys": [[0, 0], [0.25, 1]]}]})");
    source.Add("Assets/GameMain/Sources/UI/Clips/Hide.anim.json",
               R"({"name": "Hide", "length": 0.5, "wrap": "once", "curves": [{"target": "CanvasGroup.alpha", "keys": [[0, 1], [0.5, 0]]}]})");
    // The order of the clips matters: index 0 is the show clip and index 1 the hide clip. Both
    // animate the alpha of the CanvasGroup on the same object, so that component has to be
    // present.
    const std::string player = R"({"id": 2, "name": "Cover", "components": [{"type": "RectTransform"}, {"type": "CanvasGroup"},
        {"type": "ClipPlayer", "clips": [{"$asset": "Assets/GameMain/Sources/UI/Clips/Show.anim.json"}, {"$asset": "Assets/GameMain/Sources/UI/Clips/Hide.anim.json"}]}]})";
    AddWindowTemplate(UIWindowNames::UILoading, player);
    AddWindowTemplate(UIWindowNames::UIChapter);

    UIWindow* loading = OpenLoaded(UIWindowNames::UILoading);
    ASSERT_NE(loading->View->animation, nullptr);
    EXPECT_EQ(loading->View->animation->ClipNames(), (std::vector<std::string>{"Show", "Hide"}));
    // Starts the hide clip and returns. The view must still be active right after the call, or the
    // animation would not be seen.
    manager->HideWindow(UIWindowNames::UILoading);
    EXPECT_TRUE(loading->View->GetActive());
    int frames = 0;
    // Counts the frames until the view switches itself off. The limit of 120 keeps a clip that
    // never ends from hanging the test.
    while (loading->View->GetActive() && frames < 120) {
        Step();
        ++frames;
    }
    // The tolerance of two and a half frames around the clip's 0.5 seconds allows for the frames
    // in which the clip starts and its end is noticed.
    EXPECT_NEAR(frames * kFrame, 0.5f, 2.5f * kFrame);
    EXPECT_TRUE(loading->Active);  // hidden, still open: CloseWindow closes it
    manager->CloseWindow(UIWindowNames::UILoading);
    EXPECT_FALSE(loading->Active);

    // Without a player: shown and hidden at once; Show on a hidden view does nothing.
    UIWindow* chapter = OpenLoaded(UIWindowNames::UIChapter);
    EXPECT_EQ(chapter->View->animation, nullptr);
    manager->HideWindow(UIWindowNames::UIChapter);
    EXPECT_FALSE(chapter->View->GetActive());
    manager->ShowWindow(UIWindowNames::UIChapter);
    EXPECT_FALSE(chapter->View->GetActive());
    // A clip index beyond the player's clips fails, so callers fall back at once.
    EXPECT_FALSE(loading->View->animation->Play(2, [] {}));
}
