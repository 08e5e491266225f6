/*
 * Describes one normal-layer window for the car change by name, classes and template path, and
 * lends that entry to the table through Collect.
 */
#pragma once
#include "game/ui/framework/UIConfig.h"

namespace Korvane {

/// Window-table entry of "UIChangeCar".
class UIChangeCarConfig : public UIConfigModule {
public:
    UIConfig::Config UIChangeCar{"UIChangeCar", &UILayers::NormalLayer, "UIChangeCarModel", "UIChangeCarCtrl", "UIChangeCarView", UIConfig::TemplatePathOf("UIChangeCar")};

    void Collect(std::vector<const UIConfig::Config*>& out) const override { out.push_back(&UIChangeCar); }
};

}  // namespace Korvane
