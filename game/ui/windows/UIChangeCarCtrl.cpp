/*
 * Turns the garage window's clicks into model changes and car shop calls. Choosing a type or a
 * card changes only the model, which then broadcasts to the view. Buying and equipping act on the
 * car the model currently shows, not on a card index, so they follow the last choice.
 */
#include "game/ui/windows/UIChangeCarCtrl.h"

#include "game/core/GameEntry.h"
#include "game/progress/BuyCarComponent.h"
#include "game/runtime/Logger.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/windows/UIChangeCarModel.h"
#include "game/ui/windows/WindowSound.h"

namespace Korvane {

namespace {

UIChangeCarModel* Garage(UIBaseModel* model) { return dynamic_cast<UIChangeCarModel*>(model); }

BuyCarComponent* Shop() {
    BuyCarComponent* shop = GameEntry::CarComponent();
    if (!shop) Logger::LogError("UIChangeCarCtrl : there is no car shop");
    return shop;
}

}  // namespace

void UIChangeCarCtrl::ChangeCurShowType(int virtual_Index) {
    if (UIChangeCarModel* garage = Garage(model)) garage->ResetCurShowCarType(virtual_Index + 1);
}

void UIChangeCarCtrl::ChangeCurShowCar(int itemIndex) {
    UIChangeCarModel* garage = Garage(model);
    // Positions beyond the type's cars are ignored: with two cars, index 2 changes nothing, and
    // neither does index 0 of an empty list.
    if (!garage || itemIndex < 0 || itemIndex >= static_cast<int>(garage->curShowCarType.size())) return;
    garage->SetCurShowCarItem(garage->curShowCarType[static_cast<std::size_t>(itemIndex)]);
}

bool UIChangeCarCtrl::BuyCar() {
    WindowSound::Click();
    UIChangeCarModel* garage = Garage(model);
    BuyCarComponent* shop = Shop();
    return garage && shop && shop->BuyCar(garage->CurShowCarItem().carID);
}

void UIChangeCarCtrl::EquipCar() {
    WindowSound::Click();
    UIChangeCarModel* garage = Garage(model);
    BuyCarComponent* shop = Shop();
    if (garage && shop) shop->EquipCar(garage->CurShowCarItem().carID);
}

void UIChangeCarCtrl::CloseUI() {
    // This only opens the two windows to return to; closing the garage itself is left to the
    // caller.
    UIManager& windows = UIManager::Instance();
    windows.OpenWindow("UIChapter", UIArgs{int32_t{0}});
    windows.OpenWindow("UIEnemyCount");
}

}  // namespace Korvane
