/*
 * Picks at most one gift or garage button per call, working from the buttons on screen and the
 * state of the shop. Choose decides which window to deal with, Goal names the car to work towards,
 * and InGarage takes the next single step to it. The caller has to report each tap through Tapped,
 * because the flags set there stop the same errand from being started again. The button list is
 * borrowed from the caller during Next.
 */
#include "app/BotGarage.h"

#include <tuple>

#include "game/core/GameEntry.h"
#include "game/progress/BasePropertyLevelUpComponent.h"
#include "game/progress/BuyCarComponent.h"
#include "game/progress/PlayerMoneyComponent.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/framework/UIWindow.h"
#include "game/ui/windows/UIChangeCarModel.h"

namespace korvane_app {

namespace {

using Korvane::BuyCarComponent;

constexpr int kMaxGarageTaps = 12;  // then it leaves, whatever the garage shows

// The lengths are compared first, since the unsigned subtraction would wrap for a text shorter
// than `end`.
bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// Null when there is no manager, no such window, or a model of another type; InGarage then heads
// for the exit.
const Korvane::UIChangeCarModel* GarageModel() {
    const Korvane::UIManager* manager = Korvane::UIManager::Current();
    const Korvane::UIWindow* window = manager ? manager->GetWindow("UIChangeCar", true) : nullptr;
    return window ? dynamic_cast<const Korvane::UIChangeCarModel*>(window->Model.get()) : nullptr;
}

}  // namespace

int BotGarage::CarToBuy(const BuyCarComponent& shop, float balance, float reserve) {
    const BuyCarComponent::CarItem* pick = nullptr;
    for (const BuyCarComponent::CarItem& car : shop.allCar) {
        // With a balance of 1000 and a reserve of 300, a car at 700 qualifies and one at 701 does
        // not. Cars without a positive price are passed over.
        if (car.alreadyBought || car.buyCost <= 0 || static_cast<float>(car.buyCost) > balance - reserve) continue;
        if (!pick || car.buyCost < pick->buyCost) pick = &car;
    }
    return pick ? pick->carID : 0;
}

int BotGarage::BestOwned(const BuyCarComponent& shop) {
    const BuyCarComponent::CarItem* best = nullptr;
    // Tuples compare from left to right: at equal cost, level 2 of type 1 beats level 1 of type 2.
    auto rank = [](const BuyCarComponent::CarItem& c) { return std::tuple(c.buyCost, c.carLevel, c.carType); };
    for (const BuyCarComponent::CarItem& car : shop.allCar)
        if (car.alreadyBought && (!best || rank(car) > rank(*best))) best = &car;
    return best ? best->carID : 0;
}

float BotGarage::UpgradeReserve() {
    const Korvane::BasePropertyLevelUpComponent* upgrades = Korvane::GameEntry::PropertyLevelUpComponent();
    // Without the upgrade component nothing is held back, and the whole balance may go on a car.
    return upgrades ? upgrades->GetHPUPCost() + upgrades->GetReloadSpeedUPCost() + upgrades->GetAtkUPCost() : 0.f;
}

// The window name may stand anywhere in the path, and the first match wins. The result points into
// the caller's list and is good only as long as that list is unchanged.
const ScreenButton* BotGarage::Find(std::string_view window, std::string_view pathEnd) const {
    for (const ScreenButton& b : *m_buttons)
        if (b.path.find(window) != std::string::npos && EndsWith(b.path, pathEnd)) return &b;
    return nullptr;
}

int BotGarage::Goal(const BuyCarComponent& shop) const {
    const Korvane::PlayerMoneyComponent* money = Korvane::GameEntry::PlayerMoneyComponent();
    // Buying comes before equipping, and 0 from CarToBuy falls through to the best owned car.
    if (!m_bought)
        if (const int buy = CarToBuy(shop, money ? money->PlayerMoney() : 0.f, UpgradeReserve())) return buy;
    const int best = BestOwned(shop);
    // 0 means nothing is left to do, also when the best car is already equipped. A cheaper car
    // just bought is therefore not put on in place of a dearer one.
    return best != 0 && best != shop.PlayerEquipCar() ? best : 0;
}

const ScreenButton* BotGarage::Choose() {
    const BuyCarComponent* shop = Korvane::GameEntry::CarComponent();
    if (!shop) return nullptr;
    // A stage began: the next launch window is a new visit.
    if (Find("UIPreStart", "ButtonStart") || Find("UIChoose", "ContinueButton")) {
        m_visitedGarage = m_askedForGift = m_bought = false;
        // A count left at the limit would send every later visit straight to the exit.
        m_garageTaps = 0;
    }
    if (const ScreenButton* exit = Find("UIGiftCar", "BackGround/BtnExitBG")) {
        // The pop-up that opens by itself is closed, so the gift is asked for where the launch
        // window offers it.
        const ScreenButton* get = Find("UIGiftCar", "BackGround/Button");
        return get && m_askedForGift ? get : exit;
    }
    // The gift pop-up is handled before the garage, and the garage before the launch window, so
    // that order decides when buttons of several are listed.
    if (Find("UIChangeCar", "Image/BtnExitBG")) return InGarage(*shop);
    if (!Find("UILaunch", "ButtonStart")) return nullptr;
    if (shop->CanGetGift() && !shop->AlreadyGetGift())
        if (const ScreenButton* gift = Find("UILaunch", "ButtonGetNewCar")) return gift;
    // The flag is set by the tap itself, so the garage is opened once per visit even if a goal
    // remains afterwards.
    if (!m_visitedGarage && Goal(*shop) != 0) return Find("UILaunch", "ButtonChangeCar");
    return nullptr;
}

const ScreenButton* BotGarage::InGarage(const BuyCarComponent& shop) {
    const ScreenButton* exit = Find("UIChangeCar", "Image/BtnExitBG");
    const Korvane::UIChangeCarModel* garage = GarageModel();
    // Worked out afresh on every call, so once a purchase shows in the shop the goal can move on
    // to equipping.
    const int goal = Goal(shop);
    if (!garage || goal == 0 || m_garageTaps >= kMaxGarageTaps) return exit;
    const BuyCarComponent::CarItem* car = nullptr;
    int card = 0;
    for (const BuyCarComponent::CarItem& c : shop.allCar)
        if (c.carID == goal) car = &c;
    if (!car) return exit;
    // Counts the car's place among those of its type, from 1: the third one gives a path ending in
    // "ChooseCarItemLV3".
    for (const BuyCarComponent::CarItem& c : shop.CarsOfType(car->carType)) {
        ++card;
        if (c.carID == goal) break;
    }
    // The list is tested for being empty first, as front() on an empty vector is undefined.
    const bool typeShown = !garage->curShowCarType.empty() && garage->curShowCarType.front().carType == car->carType;
    if (!typeShown) {
        // The type list names its items by their position.
        const ScreenButton* type = Find("UIChangeCar", "Content/" + std::to_string(car->carType - 1));
        return type ? type : exit;
    }
    const std::string cardPath = "ChooseCarItemBg/ChooseCarItemLV" + std::to_string(card);
    // The goal's card has to be the one shown before its buy or equip button is looked for; each
    // of these steps takes a call of its own.
    if (garage->CurShowCarItem().carID != goal) {
        const ScreenButton* select = Find("UIChangeCar", cardPath);
        return select ? select : exit;
    }
    const ScreenButton* act = Find("UIChangeCar", cardPath + (car->alreadyBought ? "/ButtonEquipCar" : "/ButtonBuyCar"));
    return act ? act : exit;
}

// The tests are independent: a tap on a buy button both counts towards the garage limit and ends
// buying for this visit.
void BotGarage::Tapped(const ScreenButton& button) {
    if (EndsWith(button.path, "ButtonGetNewCar")) m_askedForGift = true;
    if (EndsWith(button.path, "ButtonChangeCar")) m_visitedGarage = true;
    if (button.path.find("UIChangeCar") != std::string::npos) ++m_garageTaps;
    if (EndsWith(button.path, "ButtonBuyCar")) m_bought = true;
    // Once the gift is taken, a pop-up that opens by itself later is closed again.
    if (EndsWith(button.path, "UIGiftCar/BackGround/Button")) m_askedForGift = false;
}

}  // namespace korvane_app
