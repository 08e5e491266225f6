/*
 * Writes the model's two counts into their text components. The listener is added in OnCreate and
 * removed in OnDestroyed, while OnEnabled draws the current values without waiting for a message.
 */
#include "game/ui/windows/UIEnemyCountView.h"

#include <string>

#include "game/ui/framework/UIMessageNames.h"
#include "game/ui/framework/UIText.h"
#include "game/ui/windows/UIEnemyCountModel.h"

namespace Korvane {

void UIEnemyCountView::OnCreate(const UIArgs& args) {
    UIBaseView::OnCreate(args);
    m_enemy = AddComponent<UIText>(std::string(EnemyCountPath));
    m_neutral = AddComponent<UIText>(std::string(NeutralCountPath));
    (void)AddUIListener(UIMessageNames::ON_ENEMYCOUNT_CHANGED, this, &UIEnemyCountView::Refresh);
}

void UIEnemyCountView::OnEnabled() {
    UIBaseView::OnEnabled();
    Refresh();
}

void UIEnemyCountView::Refresh() {
    const auto* counts = dynamic_cast<const UIEnemyCountModel*>(model);
    if (!counts) return;
    if (m_enemy) m_enemy->SetText(std::to_string(counts->enemyCount));
    if (m_neutral) m_neutral->SetText(std::to_string(counts->neutralCount));
}

void UIEnemyCountView::OnDestroyed() {
    RemoveUIListener(UIMessageNames::ON_ENEMYCOUNT_CHANGED);
    // Refresh checks both pointers, so a call after this point would write nothing.
    m_enemy = m_neutral = nullptr;
    UIBaseView::OnDestroyed();
}

}  // namespace Korvane
