/*
 * Supplies a single window-table entry that puts its window on the normal layer.
 */
#pragma once
#include "game/ui/framework/UIConfig.h"

namespace Korvane {

/// Window-table entry of "UIPreStart".
class UIPreStartConfig : public UIConfigModule {
public:
    UIConfig::Config UIPreStart{"UIPreStart", &UILayers::NormalLayer, "UIPreStartModel", "UIPreStartCtrl", "UIPreStartView", UIConfig::TemplatePathOf("UIPreStart")};

    // Hands out the address of a member, so the pointer is valid only while this module lives.
    void Collect(std::vector<const UIConfig::Config*>& out) const override { out.push_back(&UIPreStart); }
};

}  // namespace Korvane
