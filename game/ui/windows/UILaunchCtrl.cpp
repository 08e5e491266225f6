/*
 * Turns the launch window's buttons into a stage start or into window changes through UIManager.
 */
#include "game/ui/windows/UILaunchCtrl.h"

#include "game/ui/framework/UIManager.h"
#include "game/ui/framework/UIWindowNames.h"
#include "game/ui/windows/StageWindowHooks.h"

namespace Korvane {

void UILaunchCtrl::OnClickStartButton() {
    // The hook is optional; the window closes even when no start hook is set.
    if (const StageWindowHooks* hooks = StageWindowHooks::Find(); hooks && hooks->launchStart) hooks->launchStart();
    Close();
}

void UILaunchCtrl::OnClickChangeCarButton() {
    UIManager* manager = UIManager::Current();
    // Without a manager nothing is closed, so the screen is not left half changed.
    if (!manager) return;
    manager->CloseWindow(UIWindowNames::UIChapter);
    manager->CloseWindow(UIWindowNames::UIEnemyCount);
    manager->OpenWindow(UIWindowNames::UIChangeCar);
}

void UILaunchCtrl::OnClickSettingButton() {
    // This window closes first, so settings opens in its place.
    Close();
    if (UIManager* manager = UIManager::Current()) manager->OpenWindow(UIWindowNames::UISetting);
}

void UILaunchCtrl::OnClickGetNewCarButton() {
    if (UIManager* manager = UIManager::Current()) manager->OpenWindow(UIWindowNames::UIGiftCar);
}

}  // namespace Korvane
