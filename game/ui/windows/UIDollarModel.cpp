/*
 * Copies the player's balance into dollarNum, once on enable and again on each money message. Each
 * read ends with a window broadcast.
 */
#include "game/ui/windows/UIDollarModel.h"

#include "game/core/GameEntry.h"
#include "game/progress/PlayerMoneyComponent.h"
#include "game/runtime/DataMessageNames.h"
#include "game/ui/framework/UIMessageNames.h"

namespace Korvane {

void UIDollarModel::OnEnabled(const UIArgs&) {
    SetDollarNum();
    (void)AddDataListener(DataMessageNames::ON_MONEYDATA_CHANGED, this, &UIDollarModel::SetDollarNum);
}

void UIDollarModel::OnDisabled() { RemoveDataListener(DataMessageNames::ON_MONEYDATA_CHANGED); }

void UIDollarModel::SetDollarNum() {
    const PlayerMoneyComponent* money = GameEntry::PlayerMoneyComponent();
    // Without a money component the counter falls back to 0 instead of keeping an old balance.
    dollarNum = money ? money->PlayerMoney() : 0.f;
    UIBroadcast(UIMessageNames::ON_MONEYVIEW_CHANGED);
}

}  // namespace Korvane
