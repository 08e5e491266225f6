#include "app/Bot.h"

#include "engine/app/Engine.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"

namespace korvane_app {

namespace {

constexpr double kSettleSeconds = 0.4;  // a button must have been on screen this long (windows slide in)
constexpr double kPressGap = 0.5;       // between two presses

}  // namespace

std::vector<Bot::Choice> Bot::Choices(BotOnFail onFail) {
    std::vector<Choice> choices = {
        {"UILaunch", "ButtonStart"},
        {"UIChoose", "ButtonChoose0"},
        {"UIPreStart", "ButtonStart"},
        {"UIBossEnd", "ButtonClaim"},
    };
    if (onFail == BotOnFail::Video) choices.push_back({"UIFailed", "ButtonVideo"});
    choices.push_back({"UIFailed", "ButtonGiveUp"});
    return choices;
}

Bot::Bot(eng::Engine& engine, BotOptions options)
    : m_engine(engine), m_options(options), m_hands(engine.Input()), m_choices(Choices(options.onFail)) {}

bool Bot::AnswerWindows(eng::World& world) {
    const double now = world.Clock().unscaledTime;  // windows may pause the game
    ScreenButtons::Collect(world, {static_cast<float>(eng::Screen::Width()), static_cast<float>(eng::Screen::Height())},
                           m_buttons);
    // Forget buttons that left the screen, so one that comes back settles again.
    for (auto it = m_firstSeen.begin(); it != m_firstSeen.end();) {
        bool shown = false;
        for (const ScreenButton& b : m_buttons) shown = shown || b.path == it->first;
        it = shown ? std::next(it) : m_firstSeen.erase(it);
    }
    for (const ScreenButton& b : m_buttons) m_firstSeen.try_emplace(b.path, now);
    if (now < m_nextPress || m_hands.Tapping()) return false;
    for (const Choice& choice : m_choices) {
        const ScreenButton* button = ScreenButtons::Find(m_buttons, choice.window, choice.button);
        if (!button || now - m_firstSeen[button->path] < kSettleSeconds) continue;
        if (!m_hands.Tap(button->center)) return false;
        m_presses.push_back(choice.window + "/" + choice.button);
        m_nextPress = now + kPressGap;
        return true;
    }
    return false;
}

void Bot::EndFrame(eng::World& world) {
    m_hands.Update();
    if (AnswerWindows(world)) {
        m_hands.Steer({});
        return;
    }
    if (m_options.play != BotPlay::Win || !BotPilot::Look(world, m_sight)) {
        m_hands.Steer({});
        return;
    }
    m_hands.Steer(m_pilot.Drive(world, m_sight, world.Clock().deltaTime));
}

}  // namespace korvane_app
