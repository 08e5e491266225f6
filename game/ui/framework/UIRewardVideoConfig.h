#pragma once
#include "game/ui/framework/UIConfig.h"

namespace Korvane {

/// Window-table entry of "UIRewardVideo", the rewarded video shown in a window over everything.
class UIRewardVideoConfig : public UIConfigModule {
public:
    static constexpr const char* Name = "UIRewardVideo";

    UIConfig::Config UIRewardVideo{Name, &UILayers::TopLayer, "UIRewardVideoModel", "UIRewardVideoCtrl", "UIRewardVideoView", UIConfig::TemplatePathOf(Name)};

    void Collect(std::vector<const UIConfig::Config*>& out) const override { out.push_back(&UIRewardVideo); }
};

}  // namespace Korvane
