/*
 * Shows the model's balance as short money text. The view redraws when it is enabled and whenever
 * the model broadcasts ON_MONEYVIEW_CHANGED, and it reads the value from the model each time.
 */
#include "game/ui/windows/UIDollarView.h"

#include <string>

#include "game/core/GameEntry.h"
#include "game/ui/framework/UIMessageNames.h"
#include "game/ui/framework/UIText.h"
#include "game/ui/windows/UIDollarModel.h"

namespace Korvane {

void UIDollarView::OnCreate(const UIArgs& args) {
    UIBaseView::OnCreate(args);
    m_dollarIcon = AddComponent<UIBaseComponent>(std::string(DollarIconPath));
    m_dollarNum = AddComponent<UIText>(std::string(DollarNumPath));
    (void)AddUIListener(UIMessageNames::ON_MONEYVIEW_CHANGED, this, &UIDollarView::Refresh);
}

void UIDollarView::OnEnabled() {
    UIBaseView::OnEnabled();
    Refresh();
}

void UIDollarView::Refresh() {
    const auto* dollar = dynamic_cast<const UIDollarModel*>(model);
    // If the model has another type or the text is not there, the label keeps its present content.
    if (dollar && m_dollarNum) m_dollarNum->SetText(GameEntry::GetKMBString(dollar->dollarNum));
}

void UIDollarView::OnDestroyed() {
    RemoveUIListener(UIMessageNames::ON_MONEYVIEW_CHANGED);
    m_dollarIcon = nullptr;
    m_dollarNum = nullptr;
    UIBaseView::OnDestroyed();
}

}  // namespace Korvane
