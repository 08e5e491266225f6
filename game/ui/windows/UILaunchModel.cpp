/*
 * Holds the flags the launch window shows: whether a car can be bought and whether the gift is
 * still to be taken. They are read on enable and again when money or car data changes, and each
 * Refresh ends with a status broadcast.
 */
#include "game/ui/windows/UILaunchModel.h"

#include "game/core/GameEntry.h"
#include "game/progress/BuyCarComponent.h"
#include "game/runtime/DataMessageNames.h"
#include "game/runtime/Logger.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/framework/UIMessageNames.h"

namespace Korvane {

void UILaunchModel::OnCreate() {
    if (UIManager* manager = UIManager::Current()) manager->SetKeepModel(Name(), true);
}

void UILaunchModel::OnEnabled(const UIArgs& args) {
    UIBaseModel::OnEnabled(args);
    Refresh();
    // True only when both listeners were added; OnDisabled relies on it to decide whether to
    // remove them.
    m_listening = AddDataListener(DataMessageNames::ON_MONEYDATA_CHANGED, this, &UILaunchModel::Refresh) &&
                  AddDataListener(DataMessageNames::ON_CARDATA_CHANGED, this, &UILaunchModel::OnCarDataChanged);
    if (!m_listening) Logger::LogError("UILaunchModel : {0} could not follow the car shop", Name());
}

void UILaunchModel::OnDisabled() {
    if (m_listening) {
        RemoveDataListener(DataMessageNames::ON_MONEYDATA_CHANGED);
        RemoveDataListener(DataMessageNames::ON_CARDATA_CHANGED);
    }
    m_listening = false;
    UIBaseModel::OnDisabled();
}

// The gift flag looks only at whether the gift was taken, so it is also true while the gift is not
// yet due.
void UILaunchModel::Refresh() {
    const BuyCarComponent* shop = GameEntry::CarComponent();
    hasCarCanBought = BuyCarComponent::AnyAffordable();
    // Without a shop there is no gift to offer.
    giftNotTaken = shop && !shop->AlreadyGetGift();
    UIBroadcast(UIMessageNames::UILAUNCH_ON_STATUS_CHG);
}

}  // namespace Korvane
