/*
 * Sends the three upgrade buttons through one purchase helper and passes the start press on to the
 * running game through a stage hook.
 */
#include "game/ui/windows/UIPreStartCtrl.h"

#include "game/core/GameEntry.h"
#include "game/progress/BasePropertyLevelUpComponent.h"
#include "game/runtime/Logger.h"
#include "game/ui/windows/StageWindowHooks.h"
#include "game/ui/windows/WindowSound.h"

namespace Korvane {

namespace {

// The upgrade arrives as a pointer to member function, so the handlers differ only in the one they
// name. The click sounds even when no purchase follows, and the bool result is dropped because the
// window redraws from the upgrade broadcast.
void Buy(bool (BasePropertyLevelUpComponent::*levelUp)()) {
    WindowSound::Click();
    if (BasePropertyLevelUpComponent* up = GameEntry::PropertyLevelUpComponent())
        (up->*levelUp)();
    else
        Logger::LogError("UIPreStartCtrl : no property upgrades to buy from");
}

}  // namespace

void UIPreStartCtrl::OnClickHpUp() {
    Buy(&BasePropertyLevelUpComponent::HpLevelUp);
}
void UIPreStartCtrl::OnClickSpeedUp() {
    Buy(&BasePropertyLevelUpComponent::ReloadSpeedLevelUp);
}
void UIPreStartCtrl::OnClickAtkUp() {
    Buy(&BasePropertyLevelUpComponent::AtkLevelUp);
}

void UIPreStartCtrl::OnClickStartButton() {
    StageWindowHooks::Call(&StageWindowHooks::preStartContinue, "UIPreStart's start");
    Close();
}

}  // namespace Korvane
