/*
 * Wires the launch window's buttons to the controller and shows or hides the red dot and the gift
 * button from two flags on the model. Widgets are looked up once in OnCreate; from then on state
 * flows one way, from the model's status message to Follow, which reads both flags afresh.
 * Enabling also calls Follow directly and may open the gift-car window on top of that.
 */
#include "game/ui/windows/UILaunchView.h"

#include "game/core/GameEntry.h"
#include "game/progress/BuyCarComponent.h"
#include "game/runtime/Logger.h"
#include "game/services/TraceEvent.h"
#include "game/ui/framework/UIButton.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/framework/UIMessageNames.h"
#include "game/ui/framework/UIText.h"
#include "game/ui/framework/UIWindowNames.h"
#include "game/ui/windows/DisplaySettings.h"
#include "game/ui/windows/UILaunchCtrl.h"
#include "game/ui/windows/UILaunchModel.h"
#include "game/ui/windows/WindowParts.h"
#include "game/ui/windows/WindowText.h"

namespace Korvane {

void UILaunchView::OnCreate(const UIArgs& args) {
    UIBaseView::OnCreate(args);
    // Each click handler captures this pointer by value and tests it, so with a controller of
    // another type a click does nothing beyond its trace event.
    auto* launch = dynamic_cast<UILaunchCtrl*>(ctrl);
    m_start = AddComponent<UIButton>(std::string(StartPath));
    m_setting = AddComponent<UIButton>(std::string(SettingPath));
    m_changeCar = AddComponent<UIButton>(std::string(ChangeCarPath));
    m_getNewCar = AddComponent<UIButton>(std::string(GetNewCarPath));
    m_redPoint = AddComponent<UIBaseComponent>(std::string(RedPointPath));
    m_start->SetOnClick([launch] {
        if (launch) launch->OnClickStartButton();
    });
    if (m_setting)
        m_setting->SetOnClick([launch] {
            if (launch) launch->OnClickSettingButton();
        });
    m_changeCar->SetOnClick([launch] {
        TraceEvent::Trace("AC_playertouchbuy");
        if (launch) launch->OnClickChangeCarButton();
    });
    m_getNewCar->SetOnClick([launch] {
        TraceEvent::Trace("AC_tomorrowgift");
        if (launch) launch->OnClickGetNewCarButton();
    });
    WindowText::Localize(AddComponent<UIText>("ButtonStart/Text"), "Launch.Start");
    WindowText::Localize(AddComponent<UIText>("ButtonChangeCar/Text"), "Launch.ChangeCar");
    WindowText::Localize(AddComponent<UIText>("ButtonGetNewCar/Text"), "Launch.Gift");
}

void UILaunchView::OnEnabled() {
    UIBaseView::OnEnabled();
    DisplaySettings::ApplyStored();
    // Draws from the flags as they stand now; a status message sent before the listener was added
    // would not reach this view.
    Follow();
    const BuyCarComponent* shop = GameEntry::CarComponent();
    // The shop is asked directly because the model's giftNotTaken does not say whether the gift is
    // due yet.
    if (shop && shop->CanGetGift() && !shop->AlreadyGetGift())
        if (UIManager* manager = UIManager::Current()) manager->OpenWindow(UIWindowNames::UIGiftCar);
}

void UILaunchView::OnAddListener() {
    UIBaseView::OnAddListener();
    m_listening = AddUIListener(UIMessageNames::UILAUNCH_ON_STATUS_CHG, this, &UILaunchView::Follow);
    if (!m_listening) Logger::LogError("UILaunchView : {0} could not follow its model", WindowName());
}

void UILaunchView::OnRemoveListener() {
    // Only a registration that succeeded is undone, and the flag is cleared so a second call
    // removes nothing.
    if (m_listening) RemoveUIListener(UIMessageNames::UILAUNCH_ON_STATUS_CHG);
    m_listening = false;
    UIBaseView::OnRemoveListener();
}

void UILaunchView::Follow() {
    const auto* state = dynamic_cast<const UILaunchModel*>(model);
    // Without a model of the expected type both widgets are hidden.
    SetShown(m_redPoint, state && state->hasCarCanBought);
    SetShown(m_getNewCar, state && state->giftNotTaken);
}

void UILaunchView::OnDestroyed() {
    // Cleared before the base teardown, so the accessors return null instead of a stale pointer.
    m_start = m_setting = m_changeCar = m_getNewCar = nullptr;
    m_redPoint = nullptr;
    UIBaseView::OnDestroyed();
}

}  // namespace Korvane
