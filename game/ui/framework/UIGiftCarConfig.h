/*
 * Registers UIGiftCar on the info layer, base order 3000, above normal-layer windows; Collect
 * hands out a pointer that is valid while this object lives.
 */
#pragma once
#include "game/ui/framework/UIConfig.h"

namespace Korvane {

/// Window-table entry of "UIGiftCar".
class UIGiftCarConfig : public UIConfigModule {
public:
    UIConfig::Config UIGiftCar{"UIGiftCar", &UILayers::InfoLayer, "UIGiftCarModel", "UIGiftCarCtrl", "UIGiftCarView", UIConfig::TemplatePathOf("UIGiftCar")};

    void Collect(std::vector<const UIConfig::Config*>& out) const override { out.push_back(&UIGiftCar); }
};

}  // namespace Korvane
