/*
 * Loads what the boss-end window shows at every opening and guards its reward with a flag that
 * TakeReward sets and RefreshData clears.
 */
#include "game/ui/windows/UIBossEndModel.h"

#include "game/core/GameEntry.h"
#include "game/progress/ProgressKeys.h"

namespace Korvane {

void UIBossEndModel::OnEnabled(const UIArgs&) { RefreshData(); }

void UIBossEndModel::RefreshData() {
    const fw::SettingComponent* store = GameEntry::Setting();
    CurMapIndex = Settings::Get(store, ProgressKeys::GameMapIndex);
    CurChapterIndex = Settings::Get(store, ProgressKeys::GameChapterIndex);
    BossReward = Reward;
    BossName = "VORTRAN CAR";
    // A refresh while the window is open would make the reward payable again.
    m_rewardTaken = false;
}

bool UIBossEndModel::TakeReward() {
    if (m_rewardTaken) return false;
    m_rewardTaken = true;
    return true;
}

}  // namespace Korvane
