/*
 * Keeps the gift button in step with the shop. OnCreate wires the buttons and makes a ticker,
 * which OnEnabled registers for updates and OnDisabled removes. Every tick runs RefreshCarButton,
 * since the remaining time changes without a message.
 */
#include "game/ui/windows/UIGiftCarView.h"

#include <string>

#include "game/core/GameEntry.h"
#include "game/progress/BuyCarComponent.h"
#include "game/ui/framework/UIButton.h"
#include "game/ui/framework/UIText.h"
#include "game/ui/windows/UIGiftCarCtrl.h"
#include "game/ui/windows/WindowText.h"
#include "game/ui/windows/WindowTexts.h"

namespace Korvane {

namespace {

constexpr struct {
    const char* path;
    const char* key;
} kLabels[] = {
    {"BackGround/Title", "Gift.Title"},
    {"BackGround/Describe", "Gift.Describe"},
};

}  // namespace

void UIGiftCarView::OnCreate(const UIArgs& args) {
    UIBaseView::OnCreate(args);
    m_get = AddComponent<UIButton>(std::string(GetButtonPath));
    m_label = AddComponent<UIText>(std::string(GetLabelPath));
    m_exit = AddComponent<UIButton>(std::string(ExitPath));
    if (auto* gift = dynamic_cast<UIGiftCarCtrl*>(ctrl)) {
        if (m_get) m_get->SetOnClick([gift] { gift->OnClickGetCar(); });
        if (m_exit) m_exit->SetOnClick([gift] { gift->OnClickExit(); });
    }
    for (const auto& label : kLabels) WindowText::Localize(AddComponent<UIText>(std::string(label.path)), label.key);
    m_ticker = std::make_unique<Ticker>([this] { RefreshCarButton(); });
}

void UIGiftCarView::OnEnabled() {
    UIBaseView::OnEnabled();
    // Draws the right state at once instead of waiting for the first tick.
    RefreshCarButton();
    if (m_ticker) m_ticker->AddUpdate();
}

void UIGiftCarView::OnDisabled() {
    if (m_ticker) m_ticker->RemoveUpdate();
    UIBaseView::OnDisabled();
}

void UIGiftCarView::RefreshCarButton() {
    const BuyCarComponent* shop = GameEntry::CarComponent();
    // A gift already taken is not due even if CanGetGift is true; the label then shows
    // GiftRemainTime and the button cannot be pressed. Without a shop the label is empty.
    const bool due = shop && shop->CanGetGift() && !shop->AlreadyGetGift();
    if (m_label) m_label->SetText(due ? WindowTexts::Get("Gift.Get", "Get it!") : (shop ? shop->GiftRemainTime() : ""));
    if (m_get) m_get->SetInteractable(due);
}

void UIGiftCarView::OnDestroyed() {
    // The ticker goes first, because its callback captures `this` and uses the widgets cleared
    // below.
    m_ticker.reset();
    m_get = m_exit = nullptr;
    m_label = nullptr;
    UIBaseView::OnDestroyed();
}

}  // namespace Korvane
