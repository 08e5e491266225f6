#pragma once
#include "game/ui/framework/UIBaseCtrl.h"

namespace Korvane {

/// Controller of "UILaunch": the start, settings, garage and gift buttons.
class UILaunchCtrl : public UIBaseCtrl {
public:
    using UIBaseCtrl::UIBaseCtrl;

    /// The running game starts its launch (camera step, then the reward choice) and plays the
    /// engine start sound; then the window closes.
    void OnClickStartButton();
    /// Closes the chapter strip and the enemy counter and opens the garage.
    void OnClickChangeCarButton();
    /// Gives the screen to the settings window, whose "Back" reopens this one.
    void OnClickSettingButton();
    /// Opens the gift-car window.
    void OnClickGetNewCarButton();
};

}  // namespace Korvane
