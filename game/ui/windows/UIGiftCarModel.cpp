/*
 * Keeps dollarNum equal to the player's balance while the window is enabled, and broadcasts after
 * each read so that listeners in the window can redraw.
 */
#include "game/ui/windows/UIGiftCarModel.h"

#include "game/core/GameEntry.h"
#include "game/progress/PlayerMoneyComponent.h"
#include "game/runtime/DataMessageNames.h"
#include "game/ui/framework/UIMessageNames.h"

namespace Korvane {

void UIGiftCarModel::OnEnabled(const UIArgs& args) {
    UIBaseModel::OnEnabled(args);
    OnMoneyChanged();
    m_listening = AddDataListener(DataMessageNames::ON_MONEYDATA_CHANGED, this, &UIGiftCarModel::OnMoneyChanged);
}

void UIGiftCarModel::OnDisabled() {
    // The listener is removed only if adding it succeeded; clearing the flag makes a second
    // disable harmless here.
    if (m_listening) RemoveDataListener(DataMessageNames::ON_MONEYDATA_CHANGED);
    m_listening = false;
    UIBaseModel::OnDisabled();
}

void UIGiftCarModel::OnMoneyChanged() {
    const PlayerMoneyComponent* money = GameEntry::PlayerMoneyComponent();
    dollarNum = money ? money->PlayerMoney() : 0.f;
    UIBroadcast(UIMessageNames::ON_MONEYVIEW_CHANGED);
}

}  // namespace Korvane
