#pragma once
// The bot's errands in the garage and with the gift car, run from the launch window before a
// stage as a person would run them: take the gift car when it is due (through the launch
// window's gift button), buy the cheapest car it does not own when the balance covers it with
// the upgrades it wants still paid for, and equip the best car it owns. Each step is one tap
// on a button on screen; what to do next is read from the shop and the open garage.

#include <string>
#include <string_view>
#include <vector>

#include "app/ScreenButtons.h"

namespace Korvane {
class BuyCarComponent;
}

namespace korvane_app {

class BotGarage {
public:
    /// The car to buy: the cheapest one for sale, not owned, whose price leaves `reserve` of
    /// `balance`; 0 when there is none. Ties go to the earlier car of the shop list.
    static int CarToBuy(const Korvane::BuyCarComponent& shop, float balance, float reserve);
    /// The best owned car: the dearest, then the higher level, then the later type; 0 with no
    /// shop cars.
    static int BestOwned(const Korvane::BuyCarComponent& shop);
    /// Money the bot keeps for the next level of each upgrade.
    static float UpgradeReserve();

    /// The button to tap now for an errand, or null (the bot's usual choices answer). `settled`
    /// tells whether a button has been on screen long enough to be pressed.
    template <class Settled>
    const ScreenButton* Next(const std::vector<ScreenButton>& buttons, Settled settled) {
        m_buttons = &buttons;
        const ScreenButton* pick = Choose();
        return pick && settled(*pick) ? pick : nullptr;
    }
    /// The tap of `Next`'s answer went out.
    void Tapped(const ScreenButton& button);

private:
    const ScreenButton* Choose();
    const ScreenButton* InGarage(const Korvane::BuyCarComponent& shop);
    const ScreenButton* Find(std::string_view window, std::string_view pathEnd) const;
    int Goal(const Korvane::BuyCarComponent& shop) const;

    const std::vector<ScreenButton>* m_buttons = nullptr;
    bool m_visitedGarage = false;  // in this launch window's showing
    bool m_askedForGift = false;   // the launch window's gift button was tapped
    bool m_bought = false;         // a car was bought in this visit: one a visit
    int m_garageTaps = 0;
};

}  // namespace korvane_app
