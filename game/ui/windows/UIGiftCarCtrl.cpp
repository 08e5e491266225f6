/*
 * Handles the gift window's two buttons: one claims the car from the shop, the other just closes.
 */
#include "game/ui/windows/UIGiftCarCtrl.h"

#include "game/core/GameEntry.h"
#include "game/progress/BuyCarComponent.h"
#include "game/runtime/Logger.h"
#include "game/ui/windows/WindowSound.h"

namespace Korvane {

void UIGiftCarCtrl::OnClickGetCar() {
    WindowSound::Click();
    BuyCarComponent* shop = GameEntry::CarComponent();
    if (!shop) {
        Logger::LogError("UIGiftCarCtrl : there is no car shop to take the gift from");
        return;
    }
    // A refused claim leaves the window open, so the player can try again.
    if (shop->ClaimGift()) Close();
}

void UIGiftCarCtrl::OnClickExit() {
    WindowSound::Click();
    Close();
}

}  // namespace Korvane
