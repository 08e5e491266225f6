/*
 * Describes one normal-layer window by its class names and template path; Collect hands out a
 * pointer into this module, which must outlive its use.
 */
#pragma once
#include "game/ui/framework/UIConfig.h"

namespace Korvane {

/// Window-table entry of "UIBossEnd".
class UIBossEndConfig : public UIConfigModule {
public:
    UIConfig::Config UIBossEnd{"UIBossEnd", &UILayers::NormalLayer, "UIBossEndModel", "UIBossEndCtrl", "UIBossEndView", UIConfig::TemplatePathOf("UIBossEnd")};

    void Collect(std::vector<const UIConfig::Config*>& out) const override { out.push_back(&UIBossEnd); }
};

}  // namespace Korvane
