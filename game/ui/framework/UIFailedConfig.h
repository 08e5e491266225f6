/*
 * Registers UIFailed on the normal layer, whose base order is 2000; Collect hands out a pointer
 * into this object, which must outlive the list.
 */
#pragma once
#include "game/ui/framework/UIConfig.h"

namespace Korvane {

/// Window-table entry of "UIFailed".
class UIFailedConfig : public UIConfigModule {
public:
    UIConfig::Config UIFailed{"UIFailed", &UILayers::NormalLayer, "UIFailedModel", "UIFailedCtrl", "UIFailedView", UIConfig::TemplatePathOf("UIFailed")};

    void Collect(std::vector<const UIConfig::Config*>& out) const override { out.push_back(&UIFailed); }
};

}  // namespace Korvane
