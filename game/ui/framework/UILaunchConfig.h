/*
 * Registers UILaunch on the normal layer, base order 2000, below info-layer windows; the pointer
 * Collect adds refers to a member of this object.
 */
#pragma once
#include "game/ui/framework/UIConfig.h"

namespace Korvane {

/// Window-table entry of "UILaunch".
class UILaunchConfig : public UIConfigModule {
public:
    UIConfig::Config UILaunch{"UILaunch", &UILayers::NormalLayer, "UILaunchModel", "UILaunchCtrl", "UILaunchView", UIConfig::TemplatePathOf("UILaunch")};

    void Collect(std::vector<const UIConfig::Config*>& out) const override { out.push_back(&UILaunch); }
};

}  // namespace Korvane
