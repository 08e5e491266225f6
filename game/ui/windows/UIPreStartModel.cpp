/*
 * Copies prices, effects and the balance out of the progress components into plain fields, so that
 * the view needs only this model. Enabling reads once and then starts listening; each later
 * upgrade message repeats the same full read.
 */
#include "game/ui/windows/UIPreStartModel.h"

#include "game/core/GameEntry.h"
#include "game/progress/BasePropertyLevelUpComponent.h"
#include "game/progress/PlayerMoneyComponent.h"
#include "game/runtime/DataMessageNames.h"
#include "game/runtime/Logger.h"
#include "game/ui/framework/UIMessageNames.h"

namespace Korvane {

void UIPreStartModel::OnEnabled(const UIArgs& args) {
    UIBaseModel::OnEnabled(args);
    RefreshData();
    m_Listening =
        AddDataListener(DataMessageNames::ON_UPCOST_CHANGED, this, &UIPreStartModel::OnUpCostChanged);
}

void UIPreStartModel::OnDisabled() {
    HpUpCost = SpeedUpCost = AtkUpCost = 0.f;
    HpUpEffect = SpeedUpEffect = AtkUpEffect = 0.f;
    if (m_Listening) RemoveDataListener(DataMessageNames::ON_UPCOST_CHANGED);
    m_Listening = false;
    UIBaseModel::OnDisabled();
}

// The argument is ignored because everything is read again, whichever upgrade was bought.
void UIPreStartModel::OnUpCostChanged(bool) {
    RefreshData();
}

void UIPreStartModel::RefreshData() {
    // When the component is absent the prices and effects keep their present values, yet the
    // balance is still read and the message still sent.
    if (const BasePropertyLevelUpComponent* up = GameEntry::PropertyLevelUpComponent()) {
        HpUpCost = up->GetHPUPCost();
        SpeedUpCost = up->GetReloadSpeedUPCost();
        AtkUpCost = up->GetAtkUPCost();
        HpUpEffect = up->GetHpLevelUpEffect();
        SpeedUpEffect = up->GetReloadSpeedLevelUpEffect();
        AtkUpEffect = up->GetAtkUpLevelUpEffect();
    } else {
        Logger::LogError("UIPreStartModel : {0} found no property upgrades", Name());
    }
    const PlayerMoneyComponent* money = GameEntry::PlayerMoneyComponent();
    curMoney = money ? money->PlayerMoney() : 0.f;
    // Sent last, so that a listener reading the model finds all the fields already updated.
    UIBroadcast(UIMessageNames::ON_UPCOSTDATA_CHANGED);
}

}  // namespace Korvane
