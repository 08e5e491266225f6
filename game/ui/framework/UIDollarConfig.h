/*
 * Puts one window on UILayers::InfoLayer; the pointer Collect hands out lives only as long as this
 * module, so UIConfig copies the entry.
 */
#pragma once
#include "game/ui/framework/UIConfig.h"

namespace Korvane {

/// Window-table entry of "UIDollar".
class UIDollarConfig : public UIConfigModule {
public:
    UIConfig::Config UIDollar{"UIDollar", &UILayers::InfoLayer, "UIDollarModel", "UIDollarCtrl", "UIDollarView", UIConfig::TemplatePathOf("UIDollar")};

    void Collect(std::vector<const UIConfig::Config*>& out) const override { out.push_back(&UIDollar); }
};

}  // namespace Korvane
