/*
 * Registers UILoading on the top layer, base order 5000, the highest of the six; Collect adds a
 * pointer to the member, not a copy.
 */
#pragma once
#include "game/ui/framework/UIConfig.h"

namespace Korvane {

/// Window-table entry of "UILoading".
class UILoadingConfig : public UIConfigModule {
public:
    UIConfig::Config UILoading{"UILoading", &UILayers::TopLayer, "UILoadingModel", "UILoadingCtrl", "UILoadingView", UIConfig::TemplatePathOf("UILoading")};

    void Collect(std::vector<const UIConfig::Config*>& out) const override { out.push_back(&UILoading); }
};

}  // namespace Korvane
