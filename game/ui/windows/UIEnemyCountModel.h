#pragma once
#include <cstdint>

#include "game/ui/framework/UIBaseModel.h"

namespace Korvane {

/// State of the fight counter "UIEnemyCount": the running game's live enemies and neutral
/// persons, read again whenever the game says they changed ("OnEnemyCountChanged").
class UIEnemyCountModel : public UIBaseModel {
public:
    using UIBaseModel::UIBaseModel;

    int32_t enemyCount = 0;
    int32_t neutralCount = 0;

    void OnEnabled(const UIArgs& args) override;
    void OnDisabled() override;
    /// Reads both counts and tells the view.
    void SetEnemyCount();
};

}  // namespace Korvane
