/*
 * Describes one window on UILayers::TipLayer; UIConfig creates the module briefly, copies the
 * entry that Collect points to, then drops the module.
 */
#pragma once
#include "game/ui/framework/UIConfig.h"

namespace Korvane {

/// Window-table entry of "UIChoose".
class UIChooseConfig : public UIConfigModule {
public:
    UIConfig::Config UIChoose{"UIChoose", &UILayers::TipLayer, "UIChooseModel", "UIChooseCtrl", "UIChooseView", UIConfig::TemplatePathOf("UIChoose")};

    void Collect(std::vector<const UIConfig::Config*>& out) const override { out.push_back(&UIChoose); }
};

}  // namespace Korvane
