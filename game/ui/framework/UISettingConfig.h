#pragma once
#include "game/ui/framework/UIConfig.h"

namespace Korvane {

/// Window-table entry of "UISetting" (the settings window, also the pause window of a fight).
/// It sits above the stage windows and the counters, below the loading cover.
class UISettingConfig : public UIConfigModule {
public:
    /// Open argument 0 that makes it the pause window (with "Resume" and "Give up").
    static constexpr int32_t PauseMode = 1;

    UIConfig::Config UISetting{"UISetting", &UILayers::TipLayer, "UISettingModel", "UISettingCtrl", "UISettingView", UIConfig::TemplatePathOf("UISetting")};

    void Collect(std::vector<const UIConfig::Config*>& out) const override { out.push_back(&UISetting); }
};

}  // namespace Korvane
