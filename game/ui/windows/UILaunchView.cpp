#include "game/ui/windows/UILaunchView.h"

#include "game/services/TraceEvent.h"
#include "game/ui/framework/UIButton.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/framework/UIText.h"
#include "game/ui/framework/UIWindowNames.h"
#include "game/ui/windows/StageWindowHooks.h"
#include "game/ui/windows/UIFrameTicker.h"
#include "game/ui/windows/UILaunchCtrl.h"
#include "game/ui/windows/WindowParts.h"
#include "game/ui/windows/WindowText.h"

namespace Korvane {

namespace {

// The car shop's answer, or `absent` without one.
bool Ask(std::function<bool()> StageWindowHooks::*entry, bool absent) {
    const StageWindowHooks* hooks = StageWindowHooks::Find();
    return hooks && hooks->*entry ? (hooks->*entry)() : absent;
}

}  // namespace

void UILaunchView::OnCreate(const UIArgs& args) {
    UIBaseView::OnCreate(args);
    auto* launch = dynamic_cast<UILaunchCtrl*>(ctrl);
    m_start = AddComponent<UIButton>(std::string(StartPath));
    m_changeCar = AddComponent<UIButton>(std::string(ChangeCarPath));
    m_getNewCar = AddComponent<UIButton>(std::string(GetNewCarPath));
    m_redPoint = AddComponent<UIBaseComponent>(std::string(RedPointPath));
    m_start->SetOnClick([launch] {
        if (launch) launch->OnClickStartButton();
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
    AddComponent<UIFrameTicker>(std::string())->tick = [this] { Follow(); };
}

void UILaunchView::OnEnabled() {
    UIBaseView::OnEnabled();
    Follow();
    if (Ask(&StageWindowHooks::canGetGift, false) && !Ask(&StageWindowHooks::alreadyGetGift, true))
        if (UIManager* manager = UIManager::Current()) manager->OpenWindow(UIWindowNames::UIGiftCar);
}

void UILaunchView::Follow() {
    SetShown(m_redPoint, Ask(&StageWindowHooks::hasCarCanBought, false));
    SetShown(m_getNewCar, !Ask(&StageWindowHooks::alreadyGetGift, true));
}

void UILaunchView::OnDestroyed() {
    m_start = m_changeCar = m_getNewCar = nullptr;
    m_redPoint = nullptr;
    UIBaseView::OnDestroyed();
}

}  // namespace Korvane
