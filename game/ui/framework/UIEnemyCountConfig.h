/*
 * Declares a window on UILayers::InfoLayer; its model, controller and view names need factories in
 * UIClassRegistry, or the base classes are used.
 */
#pragma once
#include "game/ui/framework/UIConfig.h"

namespace Korvane {

/// Window-table entry of "UIEnemyCount".
class UIEnemyCountConfig : public UIConfigModule {
public:
    UIConfig::Config UIEnemyCount{"UIEnemyCount", &UILayers::InfoLayer, "UIEnemyCountModel", "UIEnemyCountCtrl", "UIEnemyCountView", UIConfig::TemplatePathOf("UIEnemyCount")};

    void Collect(std::vector<const UIConfig::Config*>& out) const override { out.push_back(&UIEnemyCount); }
};

}  // namespace Korvane
