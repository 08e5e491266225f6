#pragma once
#include "game/ui/framework/UIBaseModel.h"
#include "game/ui/framework/UISettingConfig.h"

namespace Korvane {

/// State of the settings window "UISetting". Open argument 0 (int): 1 opens it as the pause
/// window of a fight (with "Resume" and "Give up"), anything else or none as the settings of
/// the launch window (with "Back"). The choices themselves live in the settings store and the
/// sound groups; the view reads them when it is shown.
class UISettingModel : public UIBaseModel {
public:
    using UIBaseModel::UIBaseModel;

    static constexpr int32_t PauseMode = UISettingConfig::PauseMode;

    bool pauseMode = false;

    void OnEnabled(const UIArgs& args) override;
    void OnDisabled() override { pauseMode = false; }
};

}  // namespace Korvane
