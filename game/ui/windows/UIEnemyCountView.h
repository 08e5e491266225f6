/*
 * Declares the view that shows the enemy and neutral counts, with Refresh as the single place that
 * writes both texts.
 */
#pragma once
#include "game/ui/framework/UIBaseView.h"

namespace Korvane {

class UIText;

/// View of "UIEnemyCount": the counts in decimal on "Enemy/Icon/Count" and "Neutral/Icon/Count".
class UIEnemyCountView : public UIBaseView {
public:
    static constexpr const char* EnemyCountPath = "Enemy/Icon/Count";
    static constexpr const char* NeutralCountPath = "Neutral/Icon/Count";

    using UIBaseView::UIBaseView;

    void OnCreate(const UIArgs& args) override;
    void OnEnabled() override;
    void Refresh();

    UIText* EnemyCount() const { return m_enemy; }
    UIText* NeutralCount() const { return m_neutral; }

protected:
    void OnDestroyed() override;

private:
    // Both are null until OnCreate and again after OnDestroyed, so callers of the accessors must
    // allow for null.
    UIText* m_enemy = nullptr;
    UIText* m_neutral = nullptr;
};

}  // namespace Korvane
