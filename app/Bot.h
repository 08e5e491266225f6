#pragma once
// The built-in player. Every frame, after the frame is drawn, it looks at the screen as a person
// would: when a window shows one of the buttons it knows, it taps it (a tap injected at the
// button's centre, routed by the UI like a finger's); otherwise, playing to win, it drives the
// car with the stick (BotPilot). `idle` answers windows but never steers. Which button it
// presses in each window is the table in Bot.cpp; the failure window's choice follows
// --on-fail.

#include <map>
#include <string>
#include <vector>

#include "app/BotGarage.h"
#include "app/BotHands.h"
#include "app/BotOptions.h"
#include "app/BotPilot.h"
#include "app/ScreenButtons.h"
#include "engine/core/WorldSystem.h"

namespace eng {
class Engine;
}

namespace korvane_app {

class Bot final : public eng::WorldSystem {
public:
    /// A window's button the bot presses, by the window's object name and the button's name.
    /// `once`: pressed at most once while it stays on screen (a claim, a purchase). With more
    /// than one name in `buttons`, the one whose price (the first number on it) is lowest.
    struct Choice {
        std::string window;
        std::vector<std::string> buttons;
        bool once = false;
        /// When the car is hurt: rather the button whose card (its parent) says this.
        std::string whenHurt = {};
    };

    Bot(eng::Engine& engine, BotOptions options);

    int Order() const override { return 1000; }  // after everything else has drawn its frame
    void EndFrame(eng::World& world) override;

    /// The buttons pressed so far, "window/button", in order.
    const std::vector<std::string>& Presses() const { return m_presses; }

    /// The choices in preference order for a failure-window answer of `onFail`.
    static std::vector<Choice> Choices(BotOnFail onFail);

private:
    bool AnswerWindows(eng::World& world);
    bool Press(const ScreenButton& button, double now);

    eng::Engine& m_engine;
    BotOptions m_options;
    BotHands m_hands;
    BotPilot m_pilot;
    BotGarage m_garage;
    BotPilot::Sight m_sight;
    std::vector<Choice> m_choices;
    std::vector<ScreenButton> m_buttons;
    std::map<std::string, double, std::less<>> m_firstSeen;  // button path → time first seen
    std::vector<std::string> m_pressedOnce;
    float m_health = 1.f;  // the car's, as last seen                   // paths of once-buttons pressed while shown
    std::vector<std::string> m_presses;
    double m_nextPress = 0;
};

}  // namespace korvane_app
