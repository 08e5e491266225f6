#pragma once
#include "game/ui/framework/UIConfig.h"

namespace Korvane {

/// Window-table entry of "UIMain" (base classes; configured but never opened).
class UIMainConfig : public UIConfigModule {
public:
    UIConfig::Config UIBackground{"UIMain", &UILayers::SceneLayer, "", "", "", UIConfig::TemplatePathOf("UIMain")};

    void Collect(std::vector<const UIConfig::Config*>& out) const override { out.push_back(&UIBackground); }
};

}  // namespace Korvane
