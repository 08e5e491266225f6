// What the bot can press: only buttons a person could — shown, interactable, on the screen and
// not under something drawn above them — and its tap reaches the button through the UI's own
// pointer routing, once.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/BotHands.h"
#include "app/ScreenButtons.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

eng::Button* MakeButton(const char* name, eng::Transform& parent, eng::Vector2 position) {
    auto* rt = uitest::UiWorld::MakeBox(name, parent, {200, 100}, position);
    rt->GetGameObject().AddComponent<eng::Image>();
    return rt->GetGameObject().AddComponent<eng::Button>();
}

std::vector<std::string> Names(const std::vector<korvane_app::ScreenButton>& buttons) {
    std::vector<std::string> names;
    for (const auto& b : buttons) names.push_back(b.path);
    return names;
}

TEST(ScreenButtons, OnlyWhatAPersonCouldPressAndATapClicksOnce) {
    uitest::UiWorld ui;
    ui.MakeEventSystem();
    eng::Canvas* canvas = ui.MakeCanvas("UILaunch");
    eng::Button* start = MakeButton("ButtonStart", canvas->GetTransform(), {0, -400});
    MakeButton("ButtonOff", canvas->GetTransform(), {0, 5000});  // off the screen
    MakeButton("ButtonLocked", canvas->GetTransform(), {0, 0})->SetInteractable(false);
    MakeButton("ButtonHidden", canvas->GetTransform(), {0, 200})->GetGameObject().SetActive(false);
    eng::Button* covered = MakeButton("ButtonCovered", canvas->GetTransform(), {0, 400});
    // A mask on a canvas drawn above covers the top half of the screen.
    eng::Canvas* top = ui.MakeCanvas("UIMask", 10);
    uitest::UiWorld::MakeNode("Mask", top->GetTransform(), {0, 0.5f}, {1, 1}, {0.5f, 0.5f}, {}, {})
        ->GetGameObject()
        .AddComponent<eng::Image>();
    ui.Frame();

    std::vector<korvane_app::ScreenButton> buttons;
    korvane_app::ScreenButtons::Collect(ui.world, {1080, 1920}, buttons);
    EXPECT_EQ(Names(buttons), (std::vector<std::string>{"UILaunch/ButtonStart"}));
    EXPECT_EQ(korvane_app::ScreenButtons::Find(buttons, "UILaunch", "ButtonCovered"), nullptr);
    const korvane_app::ScreenButton* found = korvane_app::ScreenButtons::Find(buttons, "UILaunch", "ButtonStart");
    ASSERT_NE(found, nullptr);

    int clicks = 0;
    start->onClick.AddListener([&] { ++clicks; });
    covered->onClick.AddListener([&] { clicks += 100; });
    korvane_app::BotHands hands(ui.input);
    EXPECT_TRUE(hands.Tap(found->center));
    EXPECT_FALSE(hands.Tap(found->center)) << "one tap at a time";
    for (int frame = 0; frame < 4; ++frame) {
        hands.Update();
        ui.Frame();
    }
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(hands.Tapping());
}

}  // namespace
