/*
 * Handles the boss-end window's continue button: it pays the reward if TakeReward still grants it,
 * then notifies the game and closes.
 */
#include "game/ui/windows/UIBossEndCtrl.h"

#include "game/core/GameEntry.h"
#include "game/progress/PlayerMoneyComponent.h"
#include "game/ui/windows/StageWindowHooks.h"
#include "game/ui/windows/UIBossEndModel.h"

namespace Korvane {

void UIBossEndCtrl::OnClickContinueButton() {
    auto* bossEnd = dynamic_cast<UIBossEndModel*>(model);
    if (bossEnd && bossEnd->TakeReward())
        if (PlayerMoneyComponent* money = GameEntry::PlayerMoneyComponent())
            money->AddMoney(static_cast<float>(bossEnd->BossReward));
    // Without a world, hooks or a filled entry this step is skipped and the window still closes.
    if (const StageWindowHooks* hooks = StageWindowHooks::Find(); hooks && hooks->bossEndContinue) hooks->bossEndContinue();
    Close();
}

}  // namespace Korvane
