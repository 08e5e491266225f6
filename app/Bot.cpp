#include "app/Bot.h"

#include <algorithm>
#include <optional>

#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "framework/log/Log.h"

namespace korvane_app {

namespace {

constexpr double kSettleSeconds = 0.4;  // a button must have been on screen this long (windows slide in)
constexpr double kPressGap = 0.5;       // between two presses

constexpr float kHurt = 0.75f;          // of the car's HP: below this a repair is worth taking

// True when a text on the button's card (the button's parent and what is under it) holds `word`.
bool CardSays(const eng::Button& button, const std::string& word) {
    const eng::Transform* card = button.GetTransform().GetParent();
    std::vector<eng::Text*> texts;
    (card ? card->GetGameObject() : button.GetGameObject()).GetComponentsInChildren<eng::Text>(texts);
    return std::any_of(texts.begin(), texts.end(), [&](const eng::Text* t) { return t->GetText().find(word) != std::string::npos; });
}

// The first whole number in any text on the button (its price), or none.
std::optional<long> PriceOn(const eng::Button& button) {
    std::vector<eng::Text*> texts;
    button.GetGameObject().GetComponentsInChildren<eng::Text>(texts);
    for (const eng::Text* text : texts) {
        const std::string& t = text->GetText();
        const auto digit = std::find_if(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
        if (digit == t.end() || (digit != t.begin() && (*(digit - 1) == '+' || *(digit - 1) == '.'))) continue;
        long value = 0;
        for (auto it = digit; it != t.end() && *it >= '0' && *it <= '9' && value < 100000000; ++it) value = value * 10 + (*it - '0');
        return value;
    }
    return std::nullopt;
}

}  // namespace

std::vector<Bot::Choice> Bot::Choices(BotOnFail onFail) {
    std::vector<Choice> choices = {
        {"UILaunch", {"ButtonStart"}},
        // The first reward it may claim without a video (a repair when hurt), then on.
        {"UIChoose", {"ClaimButton"}, true, "Repair"},
        {"UIChoose", {"ContinueButton"}},
        // The cheapest upgrade the balance covers (only those buttons take presses), then the fight.
        {"UIPreStart", {"ButtonHpUp", "ButtonSpeedUp", "ButtonAtkUp"}, true},
        {"UIPreStart", {"ButtonStart"}},
        {"UIBossEnd", {"ButtonContinue"}},
    };
    if (onFail == BotOnFail::Video) {
        choices.push_back({"UIFailed/FailedStep1", {"ButtonVideo"}});
        choices.push_back({"UIFailed/FailedStep2", {"ButtonVideo"}});
    }
    choices.push_back({"UIFailed/FailedStep1", {"ButtonContinue"}});
    choices.push_back({"UIFailed/FailedStep2", {"ButtonContinue"}});
    return choices;
}

Bot::Bot(eng::Engine& engine, BotOptions options)
    : m_engine(engine), m_options(options), m_hands(engine.Input()), m_choices(Choices(options.onFail)) {}

bool Bot::AnswerWindows(eng::World& world) {
    const double now = world.Clock().unscaledTime;  // windows may pause the game
    ScreenButtons::Collect(world, {static_cast<float>(eng::Screen::Width()), static_cast<float>(eng::Screen::Height())},
                           m_buttons);
    // Forget buttons that left the screen, so one that comes back settles (and may be pressed) again.
    auto shown = [this](const std::string& path) {
        return std::any_of(m_buttons.begin(), m_buttons.end(), [&](const ScreenButton& b) { return b.path == path; });
    };
    for (auto it = m_firstSeen.begin(); it != m_firstSeen.end();) it = shown(it->first) ? std::next(it) : m_firstSeen.erase(it);
    std::erase_if(m_pressedOnce, [&](const std::string& path) { return !shown(path); });
    for (const ScreenButton& b : m_buttons) m_firstSeen.try_emplace(b.path, now);
    if (now < m_nextPress || m_hands.Tapping()) return false;
    for (const Choice& choice : m_choices) {
        const ScreenButton* pick = nullptr;
        std::optional<long> pickPrice;
        for (const std::string& name : choice.buttons) {
            const ScreenButton* b = ScreenButtons::Find(m_buttons, choice.window, name);
            if (b && !choice.whenHurt.empty() && m_health < kHurt)
                for (const ScreenButton& other : m_buttons)
                    if (other.name == name && other.path.find(choice.window) != std::string::npos && other.button &&
                        CardSays(*other.button, choice.whenHurt))
                        b = &other;
            if (!b || now - m_firstSeen[b->path] < kSettleSeconds) continue;
            if (choice.once && std::find(m_pressedOnce.begin(), m_pressedOnce.end(), b->path) != m_pressedOnce.end())
                continue;
            const std::optional<long> price = choice.buttons.size() > 1 && b->button ? PriceOn(*b->button) : std::nullopt;
            if (!pick || (price && (!pickPrice || *price < *pickPrice))) {
                pick = b;
                pickPrice = price;
            }
        }
        if (!pick) continue;
        if (!m_hands.Tap(pick->center)) return false;
        if (choice.once) m_pressedOnce.push_back(pick->path);
        m_presses.push_back(pick->path);
        fw::Log::Info("Bot: tapped {0}", pick->path);
        m_nextPress = now + kPressGap;
        return true;
    }
    return false;
}

void Bot::EndFrame(eng::World& world) {
    m_hands.Update();
    if (BotPilot::Look(world, m_sight)) m_health = m_sight.health;
    if (AnswerWindows(world)) {
        m_hands.Steer({});
        return;
    }
    if (m_options.play != BotPlay::Win || !m_sight.hasCar) {
        m_hands.Steer({});
        return;
    }
    m_hands.Steer(m_pilot.Drive(world, m_sight, world.Clock().deltaTime));
}

}  // namespace korvane_app
